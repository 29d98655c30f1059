#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

// Waits for the window's next event on the X connection itself, to the
// nanosecond and looking at nothing else, where SDL's own wait counts whole
// milliseconds (so a wait for a refresh start ended in a second sleep) and
// runs every one of SDL's event sources whenever it looks. The server's notes
// that it copied the shared pixels end here and wake nothing. An event any
// thread hands to SDL ends the wait too. Where the window system is not X11,
// open() gives none and the host waits through SDL.
class EventWait {
 public:
  static std::unique_ptr<EventWait> open(SDL_Window* window);
  ~EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // Whether SDL has or may get an event when pumped now.
  bool eventWaiting();
  // Waits until `deadline` (false) or until an event or a signal comes
  // (true: pump SDL's events then).
  bool waitUntil(std::chrono::steady_clock::time_point deadline);

 private:
  struct Link;
  explicit EventWait(std::unique_ptr<Link> link);
  std::unique_ptr<Link> link_;
};
