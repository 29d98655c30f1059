// The victory picture: sunrise over the sea ice, Mirdu at the goal.
#include <cmath>

#include "scene_tools.h"
#include "scenes.h"

namespace {
constexpr Ramp kSky{16, 111}, kSun{112, 127}, kSeaDark{144, 167}, kSeaLight{168, 191}, kLetters{200, 231},
    kFloe{244, 251};
constexpr int kHero = 192, kOutline = 232, kShadow = 233, kPole = 240, kCloth = 241, kClothShade = 242, kSnowWhite = 243;
constexpr int kHorizon = 118;
constexpr int kSunX = 78;
// Glitter stays clear of the last columns, which show at the left edge.
constexpr int kGlitterEnd = 312;
}  // namespace

Picture victoryPicture(const ArtSources& art) {
  Picture p;
  p.palette = art.palette("coolnuvo");
  Canvas& c = p.screen;
  Random random(9);

  // The loader shifts this picture one pixel on, so its last column shows at
  // x 0 one row down: nothing but sky and sea may touch column 319.
  verticalGradient(c, 0, kHorizon, kSky, 0.0, 1.0);
  // The sun rising, with soft rays.
  c.paint(0, 0, 319, kHorizon, [&](int x, int y) {
    const double dx = x - kSunX, dy = (y - kHorizon) * 1.15;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < 26) return kSun.at(1.0 - d / 40, x, y);
    const double ray = std::pow(std::fabs(std::cos(std::atan2(dy, dx) * 9)), 8) * std::max(0.0, 1 - d / 150);
    const double halo = std::max(0.0, 1 - d / 60) * 0.5;
    const double glow = std::min(1.0, ray * 0.6 + halo);
    return glow > ditherThreshold(x, y) + 0.15 ? kSky.at(0.8 + glow * 0.2, x, y) : -1;
  });
  // The sea ice: dark at the front, brighter along the sun's path.
  const auto depthOf = [](int y) { return (y - kHorizon) / 81.0; };
  const auto sunPath = [&](int x, int y) {
    const double depth = depthOf(y);
    return std::exp(-std::pow((x - kSunX - 40 * depth) / (14 + 60 * depth), 2));
  };
  c.paint(0, kHorizon + 1, 319, 199, [&](int x, int y) {
    return kSeaDark.at(0.95 - depthOf(y) * 0.8 + sunPath(x, y) * 0.2, x, y);
  });
  // The sun's glitter: short streaks on every other row of the swell,
  // longer toward the front, each brightest in its middle.
  for (int y = kHorizon + 1; y <= 199; y += 2) {
    const double depth = depthOf(y);
    for (int x = 0; x < kGlitterEnd;) {
      if (random.real() >= sunPath(x, y) * 0.35) {
        ++x;
        continue;
      }
      const int length = 2 + static_cast<int>(depth * 6) + random.below(3);
      for (int k = 0; k < length && x + k < kGlitterEnd; ++k) {
        const double edge = std::fabs(k - (length - 1) / 2.0) / length;
        c.set(x + k, y, kSeaLight.at(0.95 - depth * 0.5 - edge * 0.5, 0, 0));
      }
      x += length + 3;
    }
  }
  // Floes drifting on the sea.
  for (auto [x, y, w] : {std::tuple{30, 134, 26}, {150, 126, 18}, {290, 132, 30}})
    for (int k = 0; k < 4; ++k) c.line(x - w / 2 + k, y + k, x + w / 2 - k, y + k, kFloe.at(0.9 - k * 0.25, 0, 0));

  // Mirdu's floe, the flag of the goal, and the family he came home to.
  c.ellipse(215, 182, 92, 12, kFloe.first + 2);
  c.ellipse(215, 179, 88, 9, kFloe.at(0.8, 0, 0));
  c.ellipse(211, 177, 80, 5, kFloe.last);
  c.line(296, 176, 296, 122, kPole);
  c.line(297, 176, 297, 122, kSnowWhite);
  c.polygon({{298, 123}, {316, 127}, {310, 134}, {316, 141}, {298, 139}}, kCloth);
  c.polygon({{298, 132}, {310, 134}, {316, 141}, {298, 139}}, kClothShade);
  stampHero(p, art, 146, 177 - 57 * 2 + 2, 2, kHero);
  stampHero(p, art, 226, 177 - 57 + 1, 1, kHero, true);
  stampHero(p, art, 256, 177 - 57 + 1, 1, kHero, true);

  TextStyle big;
  big.scale = 4;
  big.ink = iceInk(kLetters, 1.0, 0.4);
  big.outline = kOutline;
  big.shadow = kShadow;
  big.shadowOffset = 2;
  drawTextCentred(c, art.font, "WELL DONE!", 160, 12, big);
  TextStyle line;
  line.scale = 2;
  line.ink = iceInk(kLetters, 0.95, 0.7);
  line.outline = kOutline;
  drawTextCentred(c, art.font, "Mirdu made it home", 160, 50, line);
  return p;
}
