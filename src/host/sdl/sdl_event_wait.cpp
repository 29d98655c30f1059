/*
 * Sleeps on two descriptors at once: the X connection, and a pipe that an SDL event watch writes
 * to. open() builds the Link that owns the pipe and the watch. Both checks look first at what SDL
 * and Xlib have already queued, which the descriptors cannot show, and only then poll. Built
 * without X11, open() gives none.
 */
#include "host/sdl/sdl_event_wait.h"

#if FROSTOPIA_WITH_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#if FROSTOPIA_WITH_XSHM
#include <X11/extensions/XShm.h>
#endif

struct EventWait::Link {
  ::Display* display = nullptr;
  int copiedType = -1;              // the event type of the server's copy notes
  int bell[2] = {-1, -1};           // a byte is written for every event SDL is handed

  // A negative bell[0] means connect() never got as far as adding the watch. The watch goes before
  // the pipe, so ring() cannot write to a closed descriptor.
  ~Link() {
    if (bell[0] < 0) return;
    SDL_DelEventWatch(ring, this);
    close(bell[0]);
    close(bell[1]);
  }

  static int ring(void* link, SDL_Event* event) {
    if (event->type == SDL_POLLSENTINEL) return 0;  // SDL's mark of a poll's end
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(static_cast<Link*>(link)->bell[1], &byte, 1);
    return 0;
  }

  bool connect(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
#if FROSTOPIA_WITH_XSHM
    // Without the extension copiedType stays -1, which matches no event, so none is dropped.
    if (XShmQueryExtension(display)) copiedType = XShmGetEventBase(display) + ShmCompletion;
#endif
    if (pipe(bell) != 0) return false;
    // On a blocking pipe rung() would hang at its last read, and ring() would stall the thread
    // handing over an event once the pipe was full.
    for (int fd : bell) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    SDL_AddEventWatch(ring, this);
    return true;
  }

  bool rung() {
    char bytes[64];
    bool any = false;
    while (read(bell[0], bytes, sizeof bytes) > 0) any = true;
    return any;
  }

  // Drops the copy notes at the head of the queue (after reading what the
  // server sent, with `mode` QueuedAfterReading): whether anything else
  // waits for SDL.
  bool othersQueued(int mode) {
    if (XEventsQueued(display, mode) == 0) return false;
    XEvent event;
    while (XEventsQueued(display, QueuedAlready) > 0) {
      // Peeked, not taken, because an event meant for SDL has to stay in Xlib's queue.
      XPeekEvent(display, &event);
      if (event.type != copiedType) return true;
      XNextEvent(display, &event);
    }
    return false;
  }
};

std::unique_ptr<EventWait> EventWait::open(SDL_Window* window) {
  auto link = std::make_unique<Link>();
  if (!link->connect(window)) return nullptr;
  return std::unique_ptr<EventWait>(new EventWait(std::move(link)));
}

bool EventWait::eventWaiting() {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || link_->othersQueued(QueuedAlready)) return true;
  pollfd sources[2] = {{ConnectionNumber(link_->display), POLLIN, 0}, {link_->bell[0], POLLIN, 0}};
  if (poll(sources, 2, 0) <= 0) return false;
  return link_->rung() || (sources[0].revents && link_->othersQueued(QueuedAfterReading));
}

bool EventWait::waitUntil(std::chrono::steady_clock::time_point deadline) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || link_->othersQueued(QueuedAlready)) return true;
  // ppoll does not send Xlib's buffered requests; without this they could sit here through the
  // sleep.
  XFlush(link_->display);
  pollfd sources[2] = {{ConnectionNumber(link_->display), POLLIN, 0}, {link_->bell[0], POLLIN, 0}};
  for (;;) {
    // Counted anew each round, since a copy note can wake ppoll without ending the wait.
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= left.zero()) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    // With 2.5 seconds left this is 2 seconds and 500000000 nanoseconds.
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    const int ready = ppoll(sources, 2, &timeout, nullptr);
    if (ready == 0) return false;
    if (ready < 0) {
      if (errno == EINTR) return true;  // a signal, perhaps the one to quit
      std::this_thread::sleep_until(deadline);
      return false;
    }
    if (link_->rung() || (sources[0].revents && link_->othersQueued(QueuedAfterReading))) return true;
  }
}

#else

struct EventWait::Link {};
std::unique_ptr<EventWait> EventWait::open(SDL_Window*) { return nullptr; }
bool EventWait::eventWaiting() { return true; }
bool EventWait::waitUntil(std::chrono::steady_clock::time_point) { return true; }

#endif

EventWait::EventWait(std::unique_ptr<Link> link) : link_(std::move(link)) {}
// Defined here because unique_ptr needs the whole Link to delete it, and the header only declares
// it.
EventWait::~EventWait() = default;
