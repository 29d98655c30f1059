#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

// The window's pixels in memory shared with the X server, handed to it
// without waiting for its answer (SDL's window surface waits for one at
// every update). The server says when it has copied them; they are drawn
// into again only after that. Pixels are 32-bit 0x00RRGGBB. Where the window
// system is not X11, or has no shared memory with this program, fit() says
// no and the window draws through SDL's surface instead.
class SharedPixels {
 public:
  SharedPixels();
  ~SharedPixels();
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  // Pixels as large as the window is now (the same ones while its size is
  // unchanged); false when there can be none.
  bool fit(SDL_Window* window);
  uint32_t* pixels() const;
  int pitch() const;  // in pixels
  int width() const;
  int height() const;

  // Returns once the server has copied what was last shown: call it before
  // drawing into the pixels.
  void awaitCopied();
  // Hands the rectangles to the server.
  void show(const SDL_Rect* rects, int count);

 private:
  struct Link;
  std::unique_ptr<Link> link_;
};
