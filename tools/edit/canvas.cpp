/*
 * Draws into a row-by-row buffer of palette indexes, one byte a pixel. Filled rectangles and
 * scaled pictures clip their loops first and write straight to the buffer, while text and shading
 * go through put, which drops pixels outside. The colour arguments are indexes too, and
 * nearestColour finds one for a red, green and blue.
 */
#include "canvas.h"

#include <algorithm>
#include <cstddef>

#include "platform/font.h"

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

void Canvas::fill(int x, int y, int w, int h, uint8_t colour) {
  // Clipping a rectangle that lies wholly to one side leaves x0 at or past x1, which the test in
  // the loop skips.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
  for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
    if (x0 < x1) std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x0, x1 - x0, colour);
  }
}

void Canvas::outline(int x, int y, int w, int h, uint8_t colour) {
  fill(x, y, w, 1, colour);
  fill(x, y + h - 1, w, 1, colour);
  fill(x, y, 1, h, colour);
  fill(x + w - 1, y, 1, h, colour);
}

void Canvas::shade(int x, int y, int w, int h, uint8_t colour, bool light) {
  for (int row = y; row < y + h; row += light ? 2 : 1) {
    // Odd rows start one pixel further right, which makes a chequerboard; with `light` the rows
    // share one parity, so the dots stand in straight columns.
    for (int col = x + (row & 1); col < x + w; col += 2) put(col, row, colour);
  }
}

int Canvas::text(int x, int y, std::string_view s, uint8_t colour) {
  for (const char ch : s) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(ch));
    for (int gy = 0; gy < kGlyph; ++gy) {
      for (int gx = 0; gx < kGlyph; ++gx) {
        // The top bit of a glyph's row is its leftmost pixel.
        if (glyph[static_cast<size_t>(gy)] & (0x80 >> gx)) put(x + gx, y + gy, colour);
      }
    }
    x += kGlyph;
  }
  return x;
}

void Canvas::picture(const ScreenImage& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                     int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  for (int y = std::max(dy, 0); y < std::min(dy + dh, height_); ++y) {
    // Rounding down keeps the offset below sh: 20 rows drawn as 40 map row 39 to 39 * 20 / 40 =
    // 19. The product is taken in 64 bits so that it can't overflow.
    const int fromY = sy + static_cast<int>(static_cast<int64_t>(y - dy) * sh / dh);
    if (fromY < 0 || fromY >= source.height) continue;
    for (int x = std::max(dx, 0); x < std::min(dx + dw, width_); ++x) {
      const int fromX = sx + static_cast<int>(static_cast<int64_t>(x - dx) * sw / dw);
      if (fromX < 0 || fromX >= source.width) continue;
      pixels_[static_cast<size_t>(y) * width_ + x] = source.pixels[static_cast<size_t>(fromY) * source.width + fromX];
    }
  }
}

uint8_t nearestColour(const std::vector<std::array<uint8_t, 3>>& palette, int red, int green, int blue) {
  int best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size() && i < 256; ++i) {
    const long dr = palette[i][0] - red, dg = palette[i][1] - green, db = palette[i][2] - blue;
    const long distance = dr * dr + dg * dg + db * db;
    // Of equally near entries the first wins; an empty palette gives 0.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}
