/*
 * Shows palette pictures through an SDL renderer that waits for the display's refresh. take()
 * turns a picture into 32-bit colours and tells the pacer, and the owner then calls presentIfDue()
 * or present(), which draws the picture and reports the measured times back to the pacer. Drawing
 * goes from the picture texture to an enlarged one and from there into the window's box. Only the
 * newest picture is kept, so one that was not presented in time is overwritten.
 */
#include "host/sdl/sdl_vsync_output.h"

#include <string_view>

#include "host/common/frame_scaler.h"
#include "host/common/pause_overlay.h"

namespace {
// When the display does not say its rate.
constexpr int kDefaultRefreshHz = 60;
// The pause overlay's dimming (3/8 of each channel) as the renderer's colour
// modulation.
constexpr Uint8 kDimmed = 94;
constexpr int kWordW = 6 * 8, kWordH = 8;

// Takes the pointer by reference and clears it, so that a failed re-creation leaves null and the
// next fitTextures() tries again.
void destroy(SDL_Texture*& texture) {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}
}  // namespace

std::unique_ptr<SdlVsyncOutput> SdlVsyncOutput::make(SDL_Window* window, std::string& why) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  constexpr Uint32 kNeeded = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  // The flags asked for at creation are checked again in what the renderer reports, since it may
  // have come without the wait for the refresh.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & kNeeded) != kNeeded) {
    why = std::string("the ") + (info.name ? info.name : "") + " renderer cannot wait for the refresh";
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_DisplayMode mode{};
  const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                        : kDefaultRefreshHz;
  // From here on the output owns the renderer, so the failure below frees it through the
  // destructor, while the returns above it must do so by hand. Times are in nanoseconds: 60 Hz
  // gives a period of about 16.7 ms.
  std::unique_ptr<SdlVsyncOutput> output(new SdlVsyncOutput(renderer, kSecond / hz));
  // The renderer draws with OpenGL (ES) on this system where it is accelerated.
  if (info.name && std::string_view(info.name).starts_with("opengl")) {
    output->finishDrawing_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  if (!output->format_ || !output->word_) {
    why = SDL_GetError();
    return nullptr;
  }
  return output;
}

SdlVsyncOutput::SdlVsyncOutput(SDL_Renderer* renderer, VirtualTime refreshPeriod)
    : renderer_(renderer), format_(SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888)), pacer_(refreshPeriod) {
  // The word in white on clear, drawn once by the window's own overlay.
  std::array<uint32_t, kWordW * kWordH> word{};
  // The buffer starts as zeros, which are transparent in ARGB8888, and the letters get full alpha,
  // so blending leaves the picture visible around them.
  drawPauseOverlay(word.data(), kWordW, kWordW, kWordH, 0xFFFFFFFFu);
  word_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWordW, kWordH);
  if (word_) {
    SDL_UpdateTexture(word_, nullptr, word.data(), kWordW * 4);
    SDL_SetTextureBlendMode(word_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(word_, SDL_ScaleModeNearest);
  }
}

SdlVsyncOutput::~SdlVsyncOutput() {
  // Textures belong to their renderer, so they go first.
  destroy(word_);
  destroy(sharp_);
  destroy(picture_);
  SDL_DestroyRenderer(renderer_);
  if (format_) SDL_FreeFormat(format_);
}

VirtualTime SdlVsyncOutput::clock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now().time_since_epoch()).count();
}

void SdlVsyncOutput::take(const uint8_t* pixels, int width, int height,
                          const std::array<uint32_t, 256>& colours, bool paused) {
  pixels_.resize(static_cast<size_t>(width) * height);
  // The colours are looked up now, so the caller may change its pixels and palette before the
  // present. An 8-bit index cannot run past the 256 entries.
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = colours[pixels[i]];
  pictureW_ = width;
  pictureH_ = height;
  paused_ = paused;
  uploaded_ = false;
  pacer_.finished(clock());
}

SdlVsyncOutput::WallClock::time_point SdlVsyncOutput::due() const {
  const VirtualTime due = pacer_.due();
  // The pacer's mark for no picture is mapped to the clock's own maximum instead of being
  // converted as if it were a time.
  if (due == DisplayPacer::kNever) return WallClock::time_point::max();
  return WallClock::time_point(std::chrono::duration_cast<WallClock::duration>(std::chrono::nanoseconds(due)));
}

void SdlVsyncOutput::presentIfDue() {
  if (clock() >= pacer_.due()) present();
}

void SdlVsyncOutput::present() {
  if (pacer_.due() == DisplayPacer::kNever) return;
  // The pacer gets three moments: the start, the end of the drawing and the return from the
  // present. The first two bound the cost of drawing, the last two the wait.
  const VirtualTime begin = clock();
  draw();
  // Drawn to the end, so that the present's own time is its wait for the
  // refresh.
  SDL_RenderFlush(renderer_);
  if (finishDrawing_) finishDrawing_();
  const VirtualTime drawn = clock();
  SDL_RenderPresent(renderer_);
  pacer_.presented(begin, drawn, clock());
}

void SdlVsyncOutput::outputSize(int& width, int& height) const {
  // A failed query gives 0 x 0, which SdlWindow::pictureAt() takes as no picture.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

// The picture texture at the picture's size, the sharp one at its whole
// multiples for the box.
bool SdlVsyncOutput::fitTextures(int boxW, int boxH) {
  int w = 0, h = 0;
  if (!picture_ || SDL_QueryTexture(picture_, nullptr, nullptr, &w, &h) != 0 || w != pictureW_ || h != pictureH_) {
    destroy(picture_);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, pictureW_,
                                 pictureH_);
    if (!picture_) return false;
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    // A new texture holds nothing yet, so draw() must upload even a picture it had uploaded
    // before.
    uploaded_ = false;
  }
  // Width and height have their own multiples, because the box is 4:3 whatever the picture's
  // shape: a 320 x 200 picture with multiples 3 and 4 needs a 960 x 800 texture.
  const int sharpW = pictureW_ * sharpMultiple(pictureW_, boxW);
  const int sharpH = pictureH_ * sharpMultiple(pictureH_, boxH);
  if (!sharp_ || sharpW != sharpW_ || sharpH != sharpH_) {
    destroy(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, sharpW, sharpH);
    if (!sharp_) return false;
    SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharpW_ = sharpW;
    sharpH_ = sharpH;
  }
  return true;
}

void SdlVsyncOutput::draw() {
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  const PixelRect box = letterbox(outW, outH);
  const bool drawn = !pixels_.empty() && fitTextures(box.w, box.h);
  if (drawn) {
    if (!uploaded_) SDL_UpdateTexture(picture_, nullptr, pixels_.data(), pictureW_ * 4);
    uploaded_ = true;
    // The first copy, unsmoothed, fills the whole enlarged texture. The target must be the window
    // again before the bars and the box are drawn.
    SDL_SetRenderTarget(renderer_, sharp_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!drawn) {
    SDL_RenderClear(renderer_);
    return;
  }
  // Black around the box only: where the renderer draws in software, a
  // clear of the whole window costs a sixth as much as the picture.
  const bool pillars = box.x > 0;  // bars at the sides, else above and below
  // With a 1440 x 1080 box at x = 240 in a 1920 x 1080 output, the bars cover 0 to 240 and 1680 to
  // 1920. When the box fills the window, both have no height and are skipped below.
  const SDL_Rect bars[2] = {pillars ? SDL_Rect{0, 0, box.x, outH} : SDL_Rect{0, 0, outW, box.y},
                            pillars ? SDL_Rect{box.x + box.w, 0, outW - box.x - box.w, outH}
                                    : SDL_Rect{0, box.y + box.h, outW, outH - box.y - box.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  const Uint8 level = paused_ ? kDimmed : 255;
  // The modulation stays with the texture, so it is set at each draw; 255 undoes an earlier pause.
  // The word is drawn afterwards and keeps its full white.
  SDL_SetTextureColorMod(sharp_, level, level, level);
  const SDL_Rect into{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(renderer_, sharp_, nullptr, &into);
  if (paused_) {
    const PixelRect word = pauseWordRect(outW, outH);
    const SDL_Rect at{word.x, word.y, word.w, word.h};
    SDL_RenderCopy(renderer_, word_, nullptr, &at);
  }
}
