#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/common/display_pacer.h"

// The window's pictures through SDL's accelerated renderer on the display's
// refresh (vsync), in place of the window's own pixels. A picture handed
// over is kept (as 32-bit colours) until the pacer's moment before the next
// refresh, so the display gets at most one picture a refresh, the newest.
// The picture is a streaming texture of its own size, enlarged sharp to a
// whole multiple in a target texture and smoothed from there into the
// window's 4:3 box, black around: the scaler's geometry, drawn by the renderer.
class SdlVsyncOutput {
 public:
  using WallClock = std::chrono::steady_clock;

  // A renderer with vsync for `window`; nullptr, with the reason in `why`,
  // when SDL has no accelerated one that waits for the refresh.
  static std::unique_ptr<SdlVsyncOutput> make(SDL_Window* window, std::string& why);
  ~SdlVsyncOutput();
  SdlVsyncOutput(const SdlVsyncOutput&) = delete;
  SdlVsyncOutput& operator=(const SdlVsyncOutput&) = delete;

  // The format the colours handed over are in.
  const SDL_PixelFormat* format() const { return format_; }
  // A finished picture: width x height indexes into `colours`; dimmed under
  // the word PAUSED when `paused`.
  void take(const uint8_t* pixels, int width, int height, const std::array<uint32_t, 256>& colours,
            bool paused);
  // When the picture waiting should be presented; max() when none waits.
  WallClock::time_point due() const;
  // Presents the picture waiting when it is due.
  void presentIfDue();
  // Presents the picture waiting now (the present may wait for the refresh).
  void present();
  // The window's size in pixels.
  void outputSize(int& width, int& height) const;

 private:
  SdlVsyncOutput(SDL_Renderer* renderer, VirtualTime refreshPeriod);
  static VirtualTime clock();
  bool fitTextures(int boxW, int boxH);
  void draw();

  SDL_Renderer* renderer_;
  void (*finishDrawing_)() = nullptr;  // waits until the renderer has drawn (glFinish)
  SDL_PixelFormat* format_;
  DisplayPacer pacer_;
  SDL_Texture* picture_ = nullptr;  // the picture at its own size
  SDL_Texture* sharp_ = nullptr;    // enlarged to whole multiples
  SDL_Texture* word_ = nullptr;     // PAUSED, one pixel a glyph dot
  int pictureW_ = 0, pictureH_ = 0, sharpW_ = 0, sharpH_ = 0;
  std::vector<uint32_t> pixels_;    // the newest picture's colours
  bool uploaded_ = false;           // pixels_ is in picture_
  bool waiting_ = false;            // taken, not yet presented
  bool paused_ = false;
};
