#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// An indexed picture being drawn: one palette index per pixel, clipped drawing.
class Canvas {
 public:
  Canvas(int width, int height, int colour = 0)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, static_cast<uint8_t>(colour)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int at(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : -1; }
  void set(int x, int y, int colour) {
    if (inside(x, y)) pixels_[index(x, y)] = static_cast<uint8_t>(colour);
  }

  void fill(int colour) { std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(colour)); }
  void rect(int x1, int y1, int x2, int y2, int colour);
  void frame(int x1, int y1, int x2, int y2, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  void disc(double cx, double cy, double r, int colour);
  void ellipse(double cx, double cy, double rx, double ry, int colour);
  // Even-odd fill of a polygon, sampled at pixel centres.
  void polygon(const std::vector<std::pair<double, double>>& points, int colour);
  // Every pixel for which `shade(x, y)` gives a colour (negative: leave it).
  void paint(int x1, int y1, int x2, int y2, const std::function<int(int, int)>& shade);

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// A 4 x 4 ordered-dither threshold in [0, 1).
double ditherThreshold(int x, int y);

// A palette index from a ramp first..last (first <= last) at position t in [0, 1], dithered
// between neighbouring entries.
int rampColour(int first, int last, double t, int x, int y);

// A small deterministic random source (the same pictures on every machine).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double real() { return (next() & 0xFFFFFF) / double(0x1000000); }  // [0, 1)
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};
