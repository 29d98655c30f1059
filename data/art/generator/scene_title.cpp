// The title picture: "Frostopia 2" over the glacier, with Mirdu.
#include <cmath>

#include "scene_tools.h"
#include "scenes.h"

namespace {
constexpr Ramp kSky{16, 79}, kAurora{80, 111}, kFar{112, 131}, kNear{132, 151}, kPeakSnow{152, 167},
    kLetters{168, 199}, kEmber{200, 215}, kSnow{216, 231}, kStars{240, 247};
constexpr int kHero = 232, kOutline = 250, kShadow = 251, kLetterSnow = 252, kIcicle = 253;
}  // namespace

Picture titlePicture(const ArtSources& art) {
  Picture p;
  p.palette = art.palette("zrvjez");
  Canvas& c = p.screen;
  Random random(2024);

  verticalGradient(c, 0, 199, kSky, 0.0, 1.0);
  scatterStars(c, random, 220, 0, 130, kStars);
  drawAurora(c, 50, 140, kAurora, 0.8, [](int x) { return 78 + 10 * std::sin(x * 0.02 + 0.5) + 5 * std::sin(x * 0.06); });
  // The far range goes first so that the near one overlaps it. The near one is filled down to row
  // 175, below the lowest shelf top, so no sky shows through between them.
  drawMountains(c, random, 138, 40, 170, kFar, kPeakSnow, 0.9);
  drawMountains(c, random, 156, 34, 175, kNear, kPeakSnow, 0.8);

  // The ice shelf Mirdu stands on, with a bright lip and cracks.
  for (int x = 0; x < 320; ++x) {
    // Right of column 200 a half wave about 120 columns long lifts the shelf by up to 4 rows. With
    // the 2-row swell the top stays within rows 162 to 170.
    const int top = 168 + static_cast<int>(2 * std::sin(x * 0.04) + (x > 200 ? -4 * std::sin((x - 200) * 0.026) : 0));
    for (int y = top; y < 200; ++y) {
      const double t = y == top ? 1.0 : 0.8 - (y - top) * 0.025;
      c.set(x, y, kSnow.at(t, x, y));
    }
  }
  for (int i = 0; i < 14; ++i) {
    int x = random.below(320), y = 176 + random.below(20);
    // The bound is drawn anew on each pass, so a crack has 8 to 17 pixels. Each draw also moves
    // `random` on, so a change here shifts the snow below.
    for (int k = 0; k < 8 + random.below(10); ++k) {
      c.set(x, y, kSnow.first + 3);
      x += 1 + random.below(2);
      y += random.below(3) - 1;
    }
  }

  // Snow in the air.
  for (int i = 0; i < 70; ++i) {
    const int x = random.below(320), y = random.below(170);
    c.set(x, y, kStars.last);
    // The comma keeps both dimmer pixels under the condition: every fifth flake gets one to its
    // right and one beneath.
    if (i % 5 == 0) c.set(x + 1, y, kStars.last - 3), c.set(x, y + 1, kStars.last - 3);
  }

  drawFrostyTitle(c, art.font, "FROSTOPIA", 142, 22, 4, kLetters, kOutline, kShadow, kLetterSnow, kIcicle);
  // The "2": large, warm, leaning on the title.
  TextStyle two;
  two.scale = 7;
  two.ink = iceInk(kEmber, 1.0, 0.3);
  two.outline = kOutline;
  two.shadow = kShadow;
  two.shadowOffset = 3;
  // Drawn after the title, so it covers the letters where they meet.
  drawText(c, art.font, "2", 258, 2, two);

  TextStyle line;
  line.ink = [](int x, int y, double, double) { return kLetters.at(0.85, x, y); };
  line.shadow = kShadow;
  drawTextCentred(c, art.font, "a penguin's long way home", 142, 64, line);

  // Mirdu, twice his size, on the shelf.
  stampHero(p, art, 226, 168 - 57 * 2 + 1, 2, kHero);
  return p;
}
