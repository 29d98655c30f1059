/*
 * Draws the machine's screen into the window's own surface in software. refresh() decides whether
 * a picture is due; present() then gets palette indexes and colours from screenPicture(), has the
 * scaler write them, and pushes the changed rectangles to the window. ShownScreen remembers the
 * last picture so that equal ones are skipped, and exposed_ forces both a redraw and a fresh
 * surface.
 */
#include "host/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/vga_palette.h"

namespace {
constexpr const char* kTitle = "Frostopia 2";
constexpr int kAspectWidth = 4, kAspectHeight = 3;
constexpr int64_t kBlinkRefreshes = 16;  // blinking text: 16 refreshes lit, 16 dark

// The window's pixel values of 6-bit palette entries.
template <size_t N>
void mapColours(const std::array<PaletteColour, N>& palette, const SDL_PixelFormat* format,
                std::array<uint32_t, 256>& out) {
  for (size_t i = 0; i < N; ++i) {
    const PaletteColour& c = palette[i];
    out[i] = SDL_MapRGB(format, eightBitLevel(c.red), eightBitLevel(c.green), eightBitLevel(c.blue));
  }
}

// Blinking text (colours 16 to 31) in its dark half: the cell shows only its
// background colour.
void hideBlinkingText(const Display& display, std::vector<uint8_t>& pixels) {
  constexpr int kWidth = Display::kTextColumns * 8;
  const auto& cells = display.textCells();
  for (int row = 0; row < Display::kTextRows; ++row) {
    for (int column = 0; column < Display::kTextColumns; ++column) {
      const TextCell& cell = cells[row * Display::kTextColumns + column];
      // Bit 7 of the attribute marks blinking and bits 4 to 6 hold the background: 0x9E blinks on
      // colour 1.
      if (!(cell.attribute & 0x80)) continue;
      const uint8_t paper = (cell.attribute >> 4) & 7;
      uint8_t* out = pixels.data() + static_cast<size_t>(row) * 16 * kWidth + column * 8;
      for (int y = 0; y < 16; ++y, out += kWidth) std::fill(out, out + 8, paper);
    }
  }
}
}  // namespace

// Compares only what the mode draws from: text takes its colours from a fixed table, so the
// palette does not count there, and graphics ignore the blink phase.
bool ShownScreen::sameAs(const Display& d,
                         const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
                         bool lit) const {
  if (d.mode() != mode) return false;
  if (mode == ScreenMode::Graphics) return f == frame && d.palette() == palette;
  return lit == blinkLit && std::memcmp(d.textCells().data(), cells.data(), sizeof cells) == 0;
}

void ShownScreen::take(const Display& d,
                       const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
                       bool lit) {
  mode = d.mode();
  blinkLit = lit;
  if (mode == ScreenMode::Graphics) {
    frame = f;
    palette = d.palette();
  } else {
    std::memcpy(cells.data(), d.textCells().data(), sizeof cells);
  }
}

// Only the shadow is freed here; the window's surface belongs to SDL and goes with the window.
SdlWindow::~SdlWindow() {
  if (shadow_) SDL_FreeSurface(shadow_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open() {
  // Otherwise SDL puts an OpenGL renderer behind the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The height follows from the width, not from the screen's own height, to give a 4:3 window: 640
  // wide makes 480 high.
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Display::kWidth * scale_,
                             Display::kWidth * scale_ * kAspectHeight / kAspectWidth, flags);
  if (!window_ || !takeSurface()) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, Display::kWidth,
                           Display::kWidth * kAspectHeight / kAspectWidth);
  return true;
}

// The window's surface as it is now (SDL makes a new one when the size
// changes), and the scaler pointed at the pixels it draws into.
bool SdlWindow::takeSurface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  SDL_Surface* target = surface_;
  // The scaler writes 32-bit pixels. A surface of another depth gets a 32-bit shadow of the same
  // size, which present() then copies across.
  if (surface_->format->BytesPerPixel != 4) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shadow_) return false;
    target = shadow_;
  }
  // SDL gives the pitch in bytes, the scaler takes it in pixels: 7680 bytes are 1920 pixels.
  scaler_.setOutput(static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h);
  return true;
}

bool SdlWindow::refresh(const Machine& machine, VirtualTime at, bool catchingUp) {
  // While catching up, a picture is still let through once the last is more than 50 ms old, so the
  // window does not freeze.
  const bool stale = WallClock::now() - lastPresent_ > std::chrono::milliseconds(50);
  if (catchingUp && !stale) return false;  // show the screen once it is current
  // Refreshes 0 to 15 are lit, 16 to 31 dark, 32 lit again. This and showAt_ must be set before
  // present(), which draws from both.
  blinkLit_ = refreshAt(at) / kBlinkRefreshes % 2 == 0;
  showAt_ = at;
  if (!exposed_ && shown_.sameAs(machine.display, machine.frameToShow(at), blinkLit_)) return false;
  present(machine);
  return true;
}

void SdlWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The size change makes the old surface invalid, so the next present() must take a new one.
  exposed_ = true;
}

// The picture of the screen as indexes, and the colours for them.
void SdlWindow::screenPicture(const Machine& machine, const uint8_t*& pixels, int& w, int& h) {
  const Display& display = machine.display;
  // Colours are mapped for the surface the scaler draws into, which is the shadow when there is
  // one.
  const SDL_PixelFormat* format = (shadow_ ? shadow_ : surface_)->format;
  if (display.mode() == ScreenMode::Graphics) {
    mapColours(display.palette(), format, colours_);
    pixels = machine.frameToShow(showAt_).data();
    w = Display::kWidth;
    h = Display::kHeight;
    return;
  }
  mapColours(vgaTextColours(), format, colours_);
  renderTextScreen(display, textPixels_);
  if (!blinkLit_) hideBlinkingText(display, textPixels_);
  pixels = textPixels_.data();
  w = Display::kTextColumns * 8;
  h = Display::kTextRows * 16;
}

void SdlWindow::present(const Machine& machine) {
  // On failure exposed_ stays set, so the next refresh tries again.
  if (exposed_ && !takeSurface()) return;
  const uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  screenPicture(machine, pixels, w, h);
  SDL_Surface* target = shadow_ ? shadow_ : surface_;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const std::vector<PixelRect>& written = scaler_.draw(pixels, w, h, colours_);
  // Unlocked before the copy below, since SDL does not allow blitting a locked surface.
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  rects_.clear();
  for (const PixelRect& r : written) rects_.push_back({r.x, r.y, r.w, r.h});
  if (shadow_) {
    for (SDL_Rect& r : rects_) SDL_BlitSurface(shadow_, &r, surface_, &r);
  }
  if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  // Recorded with the same showAt_ and blink phase that were drawn, or sameAs() would compare
  // against a picture never shown.
  shown_.take(machine.display, machine.frameToShow(showAt_), blinkLit_);
  exposed_ = false;
  lastPresent_ = WallClock::now();
}
