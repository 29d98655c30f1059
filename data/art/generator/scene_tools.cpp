/*
 * Paints backgrounds, ornaments and captions straight onto the caller's canvas, so scenes must
 * call these from back to front. Shades are mostly given as a position on a Ramp, with the pixel's
 * place passed along for dithering. Stars and mountains draw from the caller's Random, which makes
 * their order and counts part of the picture; drawFrostyTitle uses its own generator and builds on
 * iceInk and drawText.
 */
#include "scene_tools.h"

#include <algorithm>
#include <cmath>

void verticalGradient(Canvas& canvas, int y1, int y2, Ramp ramp, double t0, double t1) {
  canvas.paint(0, y1, canvas.width() - 1, y2, [&](int x, int y) {
    // A single row takes t0, which avoids dividing by zero.
    const double t = y2 == y1 ? t0 : t0 + (t1 - t0) * (y - y1) / (y2 - y1);
    return ramp.at(t, x, y);
  });
}

void scatterStars(Canvas& canvas, Random& random, int count, int y1, int y2, Ramp ramp,
                  const std::function<bool(int, int)>& allowed) {
  for (int i = 0; i < count; ++i) {
    const int x = random.below(canvas.width()), y = y1 + random.below(y2 - y1 + 1);
    // A refused star still counts toward `count`, and it skips the brightness draw, so the filter
    // also changes where later stars fall.
    if (allowed && !allowed(x, y)) continue;
    const double brightness = random.real();
    // The fixed position 0, 0 makes the shade depend on brightness alone, not on where the star
    // lies.
    canvas.set(x, y, ramp.at(brightness, 0, 0));
    if (brightness > 0.93) {
      const int dim = ramp.at(brightness * 0.6, 0, 0);
      canvas.set(x - 1, y, dim), canvas.set(x + 1, y, dim), canvas.set(x, y - 1, dim), canvas.set(x, y + 1, dim);
    }
  }
}

void drawAurora(Canvas& canvas, int y1, int y2, Ramp ramp, double strength,
                const std::function<double(int)>& crestOf) {
  for (int x = 0; x < canvas.width(); ++x) {
    const double crest = crestOf(x);
    // Curtains: folds of changing length and brightness, with fine rays.
    const double fold = 0.5 + 0.5 * std::sin(x * 0.043 + 0.8) * std::sin(x * 0.011 + 2.1);
    const double rays = 0.75 + 0.25 * std::sin(x * 0.9) * std::sin(x * 0.37);
    const double length = 8 + 30 * fold;
    for (int y = y1; y <= y2; ++y) {
      const double below = y - crest;
      // Above the crest the glow falls by a factor of e every 2.5 rows; below it the same fall
      // takes `length` rows, 8 to 38. That gives a sharp upper edge and a long hanging tail.
      const double glow = (below < 0 ? std::exp(below / 2.5) : std::exp(-below / length)) * (0.35 + 0.65 * fold) *
                          rays * strength;
      // The dithered cutoff leaves faint pixels untouched, so the sky shows through and the
      // curtain has no hard border.
      if (glow > 0.1 + ditherThreshold(x, y) * 0.12) canvas.set(x, y, ramp.at(std::min(1.0, glow), x, y));
    }
  }
}

std::vector<int> drawMountains(Canvas& canvas, Random& random, int baseY, int height, int bottom, Ramp rock,
                               Ramp snow, double roughness) {
  const int w = canvas.width();
  // Peaks side by side, each a steep tent; the ridge is the highest of them
  // with a little noise, and each column is lit by the side of its peak.
  struct Peak {
    double x, top, slope;
  };
  std::vector<Peak> peaks;
  // Peaks start at or near the left edge and run on past the right one, so slopes from outside
  // reach into view. The first x is at most 9, so `peaks` is never empty and peaks[0] below is
  // valid.
  for (double x = -20 + random.below(30); x < w + 40; x += 28 + random.below(40))
    peaks.push_back({x, baseY - height * (0.45 + 0.55 * random.real()), 0.55 + random.real() * 0.6});
  std::vector<int> top(static_cast<size_t>(w));
  double wobble = 0;
  for (int x = 0; x < w; ++x) {
    // The noise is a bounded walk, not a fresh value per column, which keeps the ridge connected:
    // at roughness 0.8 a step is at most 0.64 rows.
    wobble = std::clamp(wobble + (random.real() - 0.5) * roughness * 1.6, -2.5, 2.5);
    double ridge = bottom;
    const Peak* owner = &peaks[0];
    for (const Peak& peak : peaks) {
      const double y = peak.top + std::fabs(x - peak.x) * peak.slope;
      if (y < ridge) ridge = y, owner = &peak;
    }
    // The clamp keeps the returned rows within 0 to `bottom`, even where the noise would push the
    // ridge outside.
    top[x] = std::clamp(static_cast<int>(ridge + wobble), 0, bottom);
    const bool lit = x < owner->x;
    // Higher peaks carry deeper snow: one rising 40 rows above baseY gets 18, give or take the
    // 3-row wave below.
    const double snowDepth = (baseY - owner->top) * 0.45;
    for (int y = top[x]; y <= bottom; ++y) {
      const double fromPeak = y - owner->top;
      // The guard covers a column whose ridge already lies at `bottom`.
      const double depth = static_cast<double>(y - top[x]) / std::max(1, bottom - top[x]);
      const bool snowy = fromPeak < snowDepth + 3 * std::sin(x * 0.7 + y * 0.3);
      if (snowy) canvas.set(x, y, snow.at(lit ? 0.95 - depth * 0.2 : 0.45 - depth * 0.2, x, y));
      else canvas.set(x, y, rock.at((lit ? 0.75 : 0.35) - depth * 0.35, x, y));
    }
  }
  return top;
}

void drawSnowflake(Canvas& canvas, int cx, int cy, int r, int colour) {
  for (int arm = 0; arm < 6; ++arm) {
    const double a = arm * M_PI / 3;
    const double dx = std::cos(a), dy = std::sin(a) * 0.85;
    canvas.line(cx, cy, cx + static_cast<int>(std::lround(dx * r)), cy + static_cast<int>(std::lround(dy * r)), colour);
    // Two pairs of twigs leave each arm at 45 degrees; for r = 15 they are 4.5 and 3.3 long, the
    // shorter nearer the tip.
    for (double along : {0.45, 0.75}) {
      const double bx = cx + dx * r * along, by = cy + dy * r * along;
      const double len = r * (along < 0.5 ? 0.3 : 0.22);
      for (double side : {-1.0, 1.0}) {
        const double b = a + side * M_PI / 4;
        canvas.line(static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)),
                    static_cast<int>(std::lround(bx + std::cos(b) * len)),
                    static_cast<int>(std::lround(by + std::sin(b) * len * 0.85)), colour);
      }
    }
  }
}

std::function<int(int, int, double, double)> iceInk(Ramp ramp, double top, double bottom) {
  // Captured by value, so the function may outlive this call. With the default range, v = 0.5
  // gives 0.675.
  return [=](int x, int y, double, double v) { return ramp.at(top + (bottom - top) * std::min(1.0, v), x, y); };
}

int drawFrostyTitle(Canvas& canvas, const PixelFont& font, const std::string& text, int centreX, int y, int scale,
                    Ramp ink, int outline, int shadow, int snow, int icicle) {
  TextStyle style;
  style.scale = scale;
  style.ink = iceInk(ink, 1.0, 0.2);
  style.outline = outline;
  style.shadow = shadow;
  style.shadowOffset = std::max(1, scale / 2);
  const int left = centreX - font.width(text) * scale / 2;
  const PixelFont::Mask m = drawText(canvas, font, text, left, y, style);
  Random random(static_cast<uint32_t>(text.size() * 7919 + scale));
  for (int i = 0; i < m.width; ++i) {
    // Snow on every top edge, a little heaped.
    for (int j = 0; j < m.height; ++j) {
      // Mask::at is false outside the mask, so row 0 counts as an edge too. Ledges inside a letter
      // also collect snow.
      if (m.at(i, j) && !m.at(i, j - 1)) {
        // From scale 4 up, every third font column is heaped two high: at scale 4, columns 4 to 7,
        // then 16 to 19.
        const int heap = 1 + (scale >= 4 && (i / scale) % 3 == 1 ? 1 : 0);
        for (int k = 0; k < heap; ++k) canvas.set(left + i, y + j - 1 - k, snow);
        canvas.set(left + i, y + j, snow);
      }
      // Icicles under the lowest ink of a column, now and then.
      if (m.at(i, j) && !m.at(i, j + 1) && j >= PixelFont::kCapHeight * scale - 1 && random.below(5) == 0) {
        // Only ink at or below the last cap-height row gets here, row 27 at scale 4, so gaps
        // higher up grow no icicles. There the length is 2 to 7.
        const int length = 2 + random.below(scale + 2);
        for (int k = 1; k <= length; ++k) canvas.set(left + i, y + j + k, icicle);
      }
    }
  }
  return left;
}
