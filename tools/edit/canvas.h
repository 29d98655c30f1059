#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen_image.h"

// The editor's picture: palette indexes, drawn with clipping, text in the
// game's 8 x 8 font.
class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  void fill(int x, int y, int w, int h, uint8_t colour);
  void outline(int x, int y, int w, int h, uint8_t colour);
  // Every other pixel of the rectangle (of every other row when `light`),
  // for marks that let the cells show.
  void shade(int x, int y, int w, int h, uint8_t colour, bool light = false);
  // Text from (x, y), the glyphs' set pixels only; returns the x after it.
  int text(int x, int y, std::string_view s, uint8_t colour);
  // Part of a picture (source rectangle sx, sy, sw, sh) drawn into the
  // rectangle dx, dy, dw, dh, each pixel from the nearest source pixel.
  void picture(const ScreenImage& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);

  static constexpr int kGlyph = 8;

 private:
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void put(int x, int y, uint8_t colour) {
    if (inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  }
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// The entry of `palette` nearest to the colour red, green, blue (0..255).
uint8_t nearestColour(const std::vector<std::array<uint8_t, 3>>& palette, int red, int green, int blue);
