#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "host/common/frame_scaler.h"
#include "host/common/screen_picture.h"
#include "host/sdl/sdl_shared_pixels.h"
#include "host/sdl/sdl_vsync_output.h"
#include "platform/display.h"
#include "platform/virtual_time.h"

class Machine;

// The window and what it shows: the machine's screen scaled to the largest
// 4:3 box that fits, black around it, in a window or full screen. The frame
// is drawn straight into the window's own pixels (no OpenGL: where it would
// be rendered in software it costs far more than the drawing), and only the
// parts that changed are drawn and handed to the window system. With vsync
// the pictures go through SDL's renderer instead (see SdlVsyncOutput), each
// at the display's refresh, when SDL has a renderer that waits for it.
class SdlWindow {
 public:
  SdlWindow(int scale, bool fullscreen, bool vsync = false)
      : scale_(scale), fullscreen_(fullscreen), vsync_(vsync) {}
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window; false (with the reason on standard error) when it cannot.
  bool open(const char* title = "Frostopia 2");
  SDL_Window* handle() const { return window_; }

  // The refresh at `at` has begun: shows the screen when it differs from the
  // one shown, and says whether it did. While catching up it waits until the
  // screen is current, unless nothing was shown for a while.
  bool refresh(const Machine& machine, VirtualTime at, bool catchingUp);
  // Draws the screen of the last refresh into the window now.
  void present(const Machine& machine);
  // The same, only when the window lost what it showed.
  void presentIfExposed(const Machine& machine) {
    if (exposed_) present(machine);
  }

  // Draws a picture of the window's owner (width x height palette indexes
  // with 8-bit colours) in place of the machine's screen, scaled the same
  // way. The next refresh shows the machine's screen again.
  void showPicture(const uint8_t* pixels, int width, int height,
                   const std::vector<std::array<uint8_t, 3>>& palette);
  // The pixel of the picture drawn last under a point of the window (in the
  // window's coordinates), when the point is on the picture.
  std::optional<std::pair<int, int>> pictureAt(int windowX, int windowY) const;

  void toggleFullscreen();
  // While the player has paused, the picture is shown dimmed under the word
  // PAUSED (drawn over the window's pixels only).
  void showPaused(bool paused) {
    paused_ = paused;
    exposed_ = true;
  }
  // The window's contents were lost or its size changed: draw it again.
  void markExposed() { exposed_ = true; }

  // With vsync, a picture drawn waits for the display's refresh: when it is
  // due (never without vsync or when none waits), and its present then.
  std::chrono::steady_clock::time_point displayDue() const {
    return rendered_ ? rendered_->due() : std::chrono::steady_clock::time_point::max();
  }
  void presentIfDue() {
    if (rendered_) rendered_->presentIfDue();
  }
  // The picture waiting, presented now.
  void presentWaiting() {
    if (rendered_) rendered_->present();
  }

 private:
  using WallClock = std::chrono::steady_clock;
  SDL_Window* createWindow(const char* title) const;
  bool takeSurface();
  // Where the surface path draws: the shared pixels, or SDL's surface (or
  // the 32-bit shadow of it).
  struct Canvas {
    uint32_t* pixels;
    int pitch, w, h;  // pitch in pixels
    const SDL_PixelFormat* format;
  };
  Canvas canvas() const;
  const SDL_PixelFormat* pixelFormat() const;
  void screenPicture(const Machine& machine, const uint8_t*& pixels, int& w, int& h);
  void draw(const uint8_t* pixels, int w, int h);
  void drawn(int w, int h);  // a picture of w x h was drawn

  int scale_;
  bool fullscreen_;
  bool vsync_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlVsyncOutput> rendered_;  // with vsync, in place of the surface
  SDL_Surface* surface_ = nullptr;  // the window's pixels (SDL owns it)
  SDL_Surface* shadow_ = nullptr;   // 32-bit pixels blitted to a surface of another depth
  SharedPixels shared_;
  bool useShared_ = false;          // drawing into shared_, not SDL's surface
  SDL_PixelFormat* sharedFormat_ = nullptr;
  FrameScaler scaler_;
  std::array<uint32_t, 256> colours_{};
  std::vector<uint8_t> textPixels_;
  std::vector<SDL_Rect> rects_;
  ScreenMode shownMode_ = ScreenMode::Text;
  ShownScreen shown_;  // with vsync, or in the text mode (else the scaler keeps the frame)
  VirtualTime showAt_ = 0;  // the refresh being shown
  bool blinkLit_ = true;    // blinking text in its lit half
  bool exposed_ = true;
  bool paused_ = false;
  bool overlaid_ = false;  // the window shows the pause overlay
  bool foreign_ = false;   // the window shows its owner's picture, not the machine's
  int pictureW_ = 0, pictureH_ = 0;
  WallClock::time_point lastPresent_{};
};
