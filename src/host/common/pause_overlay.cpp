/*
 * Dims the whole window in place, then paints the word over it as square blocks, one for each set
 * glyph bit. pauseWordRect alone decides size and position, and the drawing derives its block size
 * back from that rectangle.
 */
#include "host/common/pause_overlay.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/font.h"

namespace {
constexpr std::string_view kWord = "PAUSED";

// Each 8-bit channel at 3/8 of its level.
uint32_t dimmed(uint32_t p) { return ((p >> 2) & 0x3F3F3F3Fu) + ((p >> 3) & 0x1F1F1F1Fu); }
}  // namespace

PixelRect pauseWordRect(int width, int height) {
  // At width 960 a third is 320; divided by 48 glyph columns that gives cell 6 and a word 288
  // wide. Narrow windows still get 1.
  const int cell = std::max(1, width / 3 / static_cast<int>(kWord.size() * 8));
  const int w = static_cast<int>(kWord.size()) * 8 * cell;
  return {(width - w) / 2, (height - 8 * cell) / 2, w, 8 * cell};
}

void drawPauseOverlay(uint32_t* pixels, int pitch, int width, int height, uint32_t letterColour) {
  for (int y = 0; y < height; ++y) {
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    // Dimming comes first so that the letters keep their full colour.
    std::transform(row, row + width, row, dimmed);
  }
  const PixelRect word = pauseWordRect(width, height);
  const int cell = word.h / 8, left = word.x, top = word.y;
  for (size_t i = 0; i < kWord.size(); ++i) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(kWord[i]));
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        // The top bit is the glyph's leftmost pixel.
        if (!(glyph[static_cast<size_t>(gy)] & (0x80 >> gx))) continue;
        const int x0 = left + (static_cast<int>(i) * 8 + gx) * cell;
        for (int y = top + gy * cell; y < top + (gy + 1) * cell; ++y) {
          if (y < 0 || y >= height) continue;
          uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
          std::fill(row + std::max(0, x0), row + std::min(width, x0 + cell), letterColour);
        }
      }
    }
  }
}
