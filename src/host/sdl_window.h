#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/virtual_time.h"

class Machine;

// What was shown last, to skip refreshes that would show the same.
struct ShownScreen {
  ScreenMode mode = ScreenMode::Text;
  std::array<uint8_t, Display::kWidth * Display::kHeight> frame{};
  std::array<PaletteColour, 256> palette{};
  std::array<TextCell, Display::kTextColumns * Display::kTextRows> cells{};
  bool blinkLit = true;

  bool sameAs(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
              bool lit) const;
  void take(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
            bool lit);
};

// The window and what it shows: the machine's screen scaled to the largest
// 4:3 box that fits, black around it, in a window or full screen.
class SdlWindow {
 public:
  SdlWindow(int scale, bool fullscreen) : scale_(scale), fullscreen_(fullscreen) {}
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window; false (with the reason on standard error) when it cannot.
  bool open();

  // The refresh at `at` has begun: shows the screen when it differs from the
  // one shown. While catching up it waits until the screen is current, unless
  // nothing was shown for a while.
  void refresh(const Machine& machine, VirtualTime at, bool catchingUp);
  // Draws the screen of the last refresh into the window now.
  void present(const Machine& machine);
  // Only the palette lookup into the window's texture (present() scales it).
  void updateTexture(const Machine& machine);

  void toggleFullscreen();
  // The window's contents were lost or its size changed: draw it again.
  void markExposed() { exposed_ = true; }

 private:
  using WallClock = std::chrono::steady_clock;
  bool ensureTextures(int sourceW, int sourceH, const SDL_Rect& box);

  int scale_;
  bool fullscreen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;  // the screen at its own size, through the palette
  SDL_Texture* upscaled_ =
      nullptr;  // the same at a whole multiple, sharp, drawn smooth into the box
  int sourceW_ = 0, sourceH_ = 0, upscaledW_ = 0, upscaledH_ = 0;
  std::array<uint32_t, 256> colours_{};
  std::vector<uint8_t> textPixels_;
  ShownScreen shown_;
  VirtualTime showAt_ = 0;  // the refresh being shown
  bool blinkLit_ = true;    // blinking text in its lit half
  bool exposed_ = true;
  WallClock::time_point lastPresent_{};
};
