/*
 * Opens the window and draws the machine's screen, or a picture of the owner's, into it. refresh()
 * decides whether anything needs showing, present() and showPicture() map the colours, and draw()
 * either hands the picture to the vsync output or scales it into the window's pixels. Those pixels
 * come from takeSurface(), which must run again after a resize or a pause overlay; exposed_ and
 * overlaid_ record that need. What was shown last is remembered by the scaler or by shown_, so an
 * unchanged screen costs little.
 */
#include "host/sdl/sdl_window.h"

#include <cstdio>
#include <string>

#include "host/common/pause_overlay.h"
#include "host/sdl/sdl_black_background.h"
#include "platform/machine.h"
#include "platform/vga_palette.h"

namespace {
constexpr int kAspectWidth = 4, kAspectHeight = 3;
}  // namespace

SdlWindow::~SdlWindow() {
  // The renderer draws into the window and must go before it. surface_ is not freed here, as SDL
  // owns it.
  rendered_.reset();
  if (shadow_) SDL_FreeSurface(shadow_);
  if (sharedFormat_) SDL_FreeFormat(sharedFormat_);
  if (window_) SDL_DestroyWindow(window_);
}

SDL_Window* SdlWindow::createWindow(const char* title) const {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The height follows from the width by 4:3, not from the picture's number of lines: 640 wide
  // gives 480 high.
  return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Display::kWidth * scale_,
                          Display::kWidth * scale_ * kAspectHeight / kAspectWidth, flags);
}

bool SdlWindow::open(const char* title) {
  // Otherwise SDL puts an OpenGL renderer behind the window's surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = createWindow(title);
  if (window_ && vsync_) {
    std::string why;
    rendered_ = SdlVsyncOutput::make(window_, why);
    if (!rendered_) {
      std::fprintf(stderr, "frostopia2: no vsync (%s); the window shows its pictures without it\n", why.c_str());
      // A fresh window: the renderer may have left this one changed.
      SDL_DestroyWindow(window_);
      window_ = createWindow(title);
    }
  }
  // The surface is taken only without a renderer, since SDL does not allow both on one window.
  if (!window_ || (!rendered_ && !takeSurface())) {
    std::fprintf(stderr, "frostopia2: no window: %s\n", SDL_GetError());
    return false;
  }
  blackenBackground(window_);
  SDL_SetWindowMinimumSize(window_, Display::kWidth,
                           Display::kWidth * kAspectHeight / kAspectWidth);
  return true;
}

// The window's pixels as they are now (new ones when the size changed), and
// the scaler pointed at them: the pixels shared with the X server where it
// has them, else SDL's surface.
bool SdlWindow::takeSurface() {
  // Once SDL's surface has been taken, the shared pixels are not tried again, so the window does
  // not switch back and forth between the two.
  if (!surface_ && shared_.fit(window_)) {
    if (!sharedFormat_) sharedFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888);
    if (sharedFormat_) {
      useShared_ = true;
      scaler_.setOutput(shared_.pixels(), shared_.pitch(), shared_.width(), shared_.height());
      return true;
    }
  }
  useShared_ = false;
  // Asked for anew each time, because a resize makes the earlier surface invalid.
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  SDL_Surface* target = surface_;
  // The scaler writes 32-bit pixels. A surface of another depth, such as 16 bits, gets a 32-bit
  // shadow of the same size, which draw() blits across. SDL's pitch is in bytes and the scaler's
  // in pixels, hence the division by 4.
  if (surface_->format->BytesPerPixel != 4) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shadow_) return false;
    target = shadow_;
  }
  scaler_.setOutput(static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h);
  return true;
}

bool SdlWindow::refresh(const Machine& machine, VirtualTime at, bool catchingUp) {
  // While the machine catches up, pictures are skipped, but once 50 ms have passed since the last
  // one the next is let through, so the window does not seem frozen.
  const bool stale = WallClock::now() - lastPresent_ > std::chrono::milliseconds(50);
  if (catchingUp && !stale) return false;  // show the screen once it is current
  // Kept in members because present() draws from them, also when it is called later for an exposed
  // window.
  blinkLit_ = blinkLitAt(at);
  showAt_ = at;
  if (!exposed_ && !foreign_) {
    if (!rendered_ && machine.display.mode() == ScreenMode::Graphics && shownMode_ == ScreenMode::Graphics) {
      // The scaler compares the frame with the one it drew and draws only
      // what changed, if anything.
      rects_.clear();
      present(machine);
      return !rects_.empty();
    }
    // The vsync output and the text mode have no frame comparison in the scaler to rely on, so the
    // screen is compared with the copy present() took.
    if ((rendered_ || shownMode_ == ScreenMode::Text) && shown_.sameAs(machine.display, machine.frameToShow(at), blinkLit_)) {
      return false;
    }
  }
  present(machine);
  return true;
}

void SdlWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The size changes with the mode, so the next present must fetch new pixels and draw everything.
  exposed_ = true;
}

SdlWindow::Canvas SdlWindow::canvas() const {
  if (useShared_) return {shared_.pixels(), shared_.pitch(), shared_.width(), shared_.height(), sharedFormat_};
  const SDL_Surface* target = shadow_ ? shadow_ : surface_;
  if (!target) return {nullptr, 0, 0, 0, nullptr};
  return {static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h, target->format};
}

const SDL_PixelFormat* SdlWindow::pixelFormat() const { return rendered_ ? rendered_->format() : canvas().format; }

// The picture of the screen as indexes, and the colours for them.
void SdlWindow::screenPicture(const Machine& machine, const uint8_t*& pixels, int& w, int& h) {
  const SDL_PixelFormat* format = pixelFormat();
  const RefreshPicture picture = refreshPicture(machine, showAt_, textPixels_);
  // Mapped for each picture, as both the palette and the window's format may have changed since
  // the last one.
  for (size_t i = 0; i < picture.colourCount; ++i) {
    const PaletteColour& c = picture.colours[i];
    colours_[i] = SDL_MapRGB(format, eightBitLevel(c.red), eightBitLevel(c.green), eightBitLevel(c.blue));
  }
  pixels = picture.pixels;
  w = picture.width;
  h = picture.height;
}

void SdlWindow::present(const Machine& machine) {
  // Over an overlay the picture is drawn whole again.
  if (!rendered_ && (exposed_ || overlaid_) && !takeSurface()) return;
  const uint8_t* pixels = nullptr;
  int w = 0, h = 0;
  // This comes after takeSurface(), because the colours depend on the format of the pixels it
  // chose.
  screenPicture(machine, pixels, w, h);
  draw(pixels, w, h);
  shownMode_ = machine.display.mode();
  if (rendered_ || shownMode_ == ScreenMode::Text) shown_.take(machine.display, machine.frameToShow(showAt_), blinkLit_);
  foreign_ = false;
}

void SdlWindow::showPicture(const uint8_t* pixels, int width, int height,
                            const std::vector<std::array<uint8_t, 3>>& palette) {
  if (!rendered_ && (exposed_ || overlaid_) && !takeSurface()) return;
  const SDL_PixelFormat* format = pixelFormat();
  // Entries past 256 are ignored, and a shorter palette leaves the earlier colours in the rest.
  for (size_t i = 0; i < palette.size() && i < colours_.size(); ++i) {
    colours_[i] = SDL_MapRGB(format, palette[i][0], palette[i][1], palette[i][2]);
  }
  draw(pixels, width, height);
  // Makes the next refresh() draw the machine's screen even if that has not changed meanwhile.
  foreign_ = true;
}

std::optional<std::pair<int, int>> SdlWindow::pictureAt(int windowX, int windowY) const {
  const Canvas target = canvas();
  int outW = target.w, outH = target.h;
  if (rendered_) rendered_->outputSize(outW, outH);
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  if (outW <= 0 || windowW <= 0 || windowH <= 0 || pictureW_ <= 0) return std::nullopt;
  // The output may have more pixels than the window has points.
  const int64_t x = static_cast<int64_t>(windowX) * outW / windowW;
  const int64_t y = static_cast<int64_t>(windowY) * outH / windowH;
  const PixelRect box = letterbox(outW, outH);
  // The far edges are excluded, so the results stay below the picture's size, and an empty box
  // returns here before the divisions.
  if (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) return std::nullopt;
  return std::pair<int, int>(static_cast<int>((x - box.x) * pictureW_ / box.w),
                             static_cast<int>((y - box.y) * pictureH_ / box.h));
}

// Scales the picture into the window's pixels and hands what changed to the
// window system.
void SdlWindow::draw(const uint8_t* pixels, int w, int h) {
  if (rendered_) {
    // Nothing reaches the display yet: the picture waits in the output until presentIfDue() or
    // presentWaiting().
    rendered_->take(pixels, w, h, colours_, paused_);
    return drawn(w, h);
  }
  SDL_Surface* surface = useShared_ ? nullptr : shadow_ ? shadow_ : surface_;
  // The server may still be copying the last picture from these pixels, and writing now would mix
  // the two.
  if (useShared_) shared_.awaitCopied();
  if (surface && SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const std::vector<PixelRect>& written = scaler_.draw(pixels, w, h, colours_);
  rects_.clear();
  for (const PixelRect& r : written) rects_.push_back({r.x, r.y, r.w, r.h});
  if (paused_) {
    const Canvas target = canvas();
    drawPauseOverlay(target.pixels, target.pitch, target.w, target.h, SDL_MapRGB(target.format, 255, 255, 255));
    // The overlay touches pixels outside the scaler's rectangles, so the whole window is handed
    // over. The scaler does not know of the overlay, which is why overlaid_ makes the next present
    // take the surface again.
    rects_.assign(1, SDL_Rect{0, 0, target.w, target.h});
  }
  overlaid_ = paused_;
  // Unlocked before the blit and the update, which SDL does not allow on a locked surface.
  if (surface && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (useShared_) {
    shared_.show(rects_.data(), static_cast<int>(rects_.size()));
  } else {
    if (shadow_) {
      for (SDL_Rect& r : rects_) SDL_BlitSurface(shadow_, &r, surface_, &r);
    }
    if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  drawn(w, h);
}

void SdlWindow::drawn(int w, int h) {
  pictureW_ = w;
  pictureH_ = h;
  // Cleared only once a picture was drawn or handed over, so the early returns above leave the
  // request standing.
  exposed_ = false;
  lastPresent_ = WallClock::now();
}
