// The makers' card: the studio's name under an aurora.
#include <cmath>

#include "scene_tools.h"
#include "scenes.h"

namespace {
constexpr Ramp kSky{16, 79}, kAurora{80, 111}, kLetters{144, 175}, kStars{180, 191}, kSnow{200, 215};
constexpr int kOutline = 176, kShadow = 177;
}  // namespace

Picture makersCard(const ArtSources& art) {
  Picture p;
  p.palette = art.palette("zrvtxt");
  Canvas& c = p.screen;
  Random random(1207);

  // The sky fills every row first; whatever follows is painted over it, back to front.
  verticalGradient(c, 0, 199, kSky, 0.0, 1.0);
  scatterStars(c, random, 260, 0, 170, kStars);
  drawAurora(c, 4, 120, kAurora, 0.85, [](int x) { return 30 + 14 * std::sin(x * 0.018) + 6 * std::sin(x * 0.051 + 2); });

  // A low snowfield with soft drifts.
  for (int x = 0; x < 320; ++x) {
    // The two waves add up to at most 8 rows, so the drift's top stays within rows 164 to 180.
    const int top = 172 + static_cast<int>(5 * std::sin(x * 0.025) + 3 * std::sin(x * 0.07 + 1));
    for (int y = top; y < 200; ++y) c.set(x, y, kSnow.at(0.75 - (y - top) * 0.02 + (x % 7 == 0 ? 0.05 : 0), x, y));
  }

  // The emblem: a snowflake in a ring.
  for (int r = 0; r < 3; ++r) {
    // Three ellipses, each one pixel larger than the last, make the ring: the middle one is light
    // and its neighbours dark. The radii, 21 by 18 at first, are flattened much like the arms in
    // drawSnowflake.
    for (int a = 0; a < 360; ++a) {
      const double t = a * M_PI / 180;
      c.set(160 + static_cast<int>(std::lround(std::cos(t) * (21 + r))),
            58 + static_cast<int>(std::lround(std::sin(t) * (18 + r))), r == 1 ? kLetters.last : kOutline);
    }
  }
  drawSnowflake(c, 160, 58, 15, kLetters.last);
  // The shorter flake goes on top, so the inner arms take the darker entry 164 over 175.
  drawSnowflake(c, 160, 58, 7, kLetters.first + 20);

  TextStyle big;
  big.scale = 4;
  big.ink = iceInk(kLetters);
  big.outline = kOutline;
  big.shadow = kShadow;
  big.shadowOffset = 2;
  drawTextCentred(c, art.font, "KELVASTRO", 160, 92, big);

  TextStyle small;
  small.scale = 2;
  small.ink = iceInk(kLetters, 0.9, 0.5);
  small.outline = kOutline;
  drawTextCentred(c, art.font, "G A M E S", 160, 128, small);

  TextStyle tiny;
  // With outline and shadow left at -1, this line is plain ink on the snow-lit sky.
  tiny.ink = [](int x, int y, double, double) { return kStars.at(0.9, x, y); };
  drawTextCentred(c, art.font, "presents", 160, 156, tiny);
  return p;
}
