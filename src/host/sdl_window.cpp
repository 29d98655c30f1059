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

// The largest 4:3 rectangle centred in an output of w x h pixels.
SDL_Rect letterbox(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  if (static_cast<int64_t>(w) * kAspectHeight > static_cast<int64_t>(h) * kAspectWidth) {
    r.w = h * kAspectWidth / kAspectHeight;
  } else {
    r.h = w * kAspectHeight / kAspectWidth;
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// 0xAARRGGBB colours of 6-bit palette entries.
template <size_t N>
void fillColours(const std::array<PaletteColour, N>& palette, std::array<uint32_t, 256>& out) {
  for (size_t i = 0; i < N; ++i) {
    const PaletteColour& c = palette[i];
    out[i] = 0xFF000000u | uint32_t{eightBitLevel(c.red)} << 16 |
             uint32_t{eightBitLevel(c.green)} << 8 | eightBitLevel(c.blue);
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
      if (!(cell.attribute & 0x80)) continue;
      const uint8_t paper = (cell.attribute >> 4) & 7;
      uint8_t* out = pixels.data() + static_cast<size_t>(row) * 16 * kWidth + column * 8;
      for (int y = 0; y < 16; ++y, out += kWidth) std::fill(out, out + 8, paper);
    }
  }
}
}  // namespace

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

SdlWindow::~SdlWindow() {
  if (upscaled_) SDL_DestroyTexture(upscaled_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open() {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Display::kWidth * scale_,
                             Display::kWidth * scale_ * kAspectHeight / kAspectWidth, flags);
  if (!window_) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "frostopia2: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, Display::kWidth,
                           Display::kWidth * kAspectHeight / kAspectWidth);
  return true;
}

void SdlWindow::refresh(const Machine& machine, VirtualTime at, bool catchingUp) {
  const bool stale = WallClock::now() - lastPresent_ > std::chrono::milliseconds(50);
  if (catchingUp && !stale) return;  // show the screen once it is current
  blinkLit_ = refreshAt(at) / kBlinkRefreshes % 2 == 0;
  showAt_ = at;
  if (exposed_ || !shown_.sameAs(machine.display, machine.frameToShow(at), blinkLit_)) {
    present(machine);
  }
}

void SdlWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  exposed_ = true;
}

bool SdlWindow::ensureTextures(int sourceW, int sourceH, const SDL_Rect& box) {
  if (sourceW != sourceW_ || sourceH != sourceH_) {
    if (source_) SDL_DestroyTexture(source_);
    source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                sourceW, sourceH);
    if (!source_) return false;
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    sourceW_ = sourceW;
    sourceH_ = sourceH;
  }
  // Sharp pixels at the smallest whole multiple at least as wide as the box,
  // then one smooth scaling into the box: even rows and columns at any size.
  const int multiple = std::max(1, (box.w + sourceW - 1) / sourceW);
  const int w = sourceW * multiple, h = sourceH * multiple;
  if (w != upscaledW_ || h != upscaledH_) {
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ =
        SDL_RenderTargetSupported(renderer_)
            ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
            : nullptr;
    if (upscaled_) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    upscaledW_ = w;
    upscaledH_ = h;
  }
  return true;
}

void SdlWindow::updateTexture(const Machine& machine) {
  const Display& display = machine.display;
  const bool graphics = display.mode() == ScreenMode::Graphics;
  const uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  if (graphics) {
    fillColours(display.palette(), colours_);
    pixels = machine.frameToShow(showAt_).data();
    w = Display::kWidth;
    h = Display::kHeight;
  } else {
    fillColours(vgaTextColours(), colours_);
    renderTextScreen(display, textPixels_);
    if (!blinkLit_) hideBlinkingText(display, textPixels_);
    pixels = textPixels_.data();
    w = Display::kTextColumns * 8;
    h = Display::kTextRows * 16;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (!ensureTextures(w, h, letterbox(outW, outH))) return;
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source_, nullptr, &locked, &pitch) != 0) return;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) +
                                                static_cast<ptrdiff_t>(y) * pitch);
    const uint8_t* in = pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) row[x] = colours_[in[x]];
  }
  SDL_UnlockTexture(source_);
}

void SdlWindow::present(const Machine& machine) {
  updateTexture(machine);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const SDL_Rect box = letterbox(outW, outH);
  if (upscaled_) {
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, upscaled_ ? upscaled_ : source_, nullptr, &box);
  SDL_RenderPresent(renderer_);
  shown_.take(machine.display, machine.frameToShow(showAt_), blinkLit_);
  exposed_ = false;
  lastPresent_ = WallClock::now();
}
