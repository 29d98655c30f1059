/*
 * Draws shapes into an indexed picture and chooses dithered colours for them. Every shape ends in
 * set(), which drops pixels outside the canvas, so shapes may hang over the edges. ellipse()
 * describes itself as a shading function and lets paint() do the walking, and disc() is an ellipse
 * with equal radii. Filled curves and polygons are tested at pixel centres, hence the 0.5 in their
 * sums, while rect, frame and line take whole pixels and include both ends.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void Canvas::rect(int x1, int y1, int x2, int y2, int colour) {
  // The corners may come in either order.
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y, colour);
}

void Canvas::frame(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void Canvas::line(int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Bresenham's line: err holds the balance between the two axes, with dy kept negative. From
  // (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
  int err = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Both tests use this one value, taken before err changes, so a single pass can step in x and
    // y together for a diagonal move.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Canvas::disc(double cx, double cy, double r, int colour) { ellipse(cx, cy, r, r, colour); }

void Canvas::ellipse(double cx, double cy, double rx, double ry, int colour) {
  // The box is rounded outward so that no edge pixel is missed; the test in the function decides
  // which pixels belong.
  paint(static_cast<int>(std::floor(cx - rx)), static_cast<int>(std::floor(cy - ry)),
        static_cast<int>(std::ceil(cx + rx)), static_cast<int>(std::ceil(cy + ry)), [&](int x, int y) {
          const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
          return u * u + v * v <= 1.0 ? colour : -1;
        });
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points, int colour) {
  if (points.empty()) return;
  double top = points[0].second, bottom = top;
  for (const auto& p : points) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
  for (int y = std::max(0, static_cast<int>(std::floor(top))); y <= std::min(height_ - 1, static_cast<int>(bottom)); ++y) {
    const double py = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // An edge counts only if its ends lie on different sides of the scan line. A corner exactly
      // on the line is therefore not counted twice, and level edges are skipped, which keeps yj -
      // yi from being zero.
      if ((yi > py) != (yj > py)) crossings.push_back(xi + (py - yi) * (xj - xi) / (yj - yi));
    }
    std::sort(crossings.begin(), crossings.end());
    // Crossings pair up as entry and exit. Between 2.5 and 5.5, pixels 2 to 4 are filled: a centre
    // on the left edge is in, one on the right edge is out, so polygons sharing an edge don't
    // overlap.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5)); x + 0.5 < crossings[k + 1]; ++x) set(x, y, colour);
  }
}

void Canvas::paint(int x1, int y1, int x2, int y2, const std::function<int(int, int)>& shade) {
  // Clamping comes before the calls, so shade sees only coordinates inside the canvas.
  for (int y = std::max(0, y1); y <= std::min(height_ - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(width_ - 1, x2); ++x) {
      const int c = shade(x, y);
      if (c >= 0) set(x, y, c);
    }
}

double ditherThreshold(int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half step puts the thresholds between 1/32 and 31/32, so a fraction of 0 never rounds up.
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

int rampColour(int first, int last, double t, int x, int y) {
  // For a ramp 10 to 14 at t = 0.4 the position is 1.6: ten of every sixteen pixels get 12 and the
  // other six get 11.
  const double position = std::clamp(t, 0.0, 1.0) * (last - first);
  const int base = static_cast<int>(std::floor(position));
  const int colour = first + base + (position - base > ditherThreshold(x, y) ? 1 : 0);
  return std::min(colour, last);
}
