// The main menu: the logo over the mountains, the three item labels on the
// night where the menu's penguins glide, and the banner band at the bottom.
#include <algorithm>
#include <cstdlib>
#include <cmath>

#include "scene_tools.h"
#include "scenes.h"

namespace {
// Everything from 16 up is one ramp (see menu.txt).
constexpr Ramp kRamp{16, 255};
constexpr Ramp kSky{16, 60}, kRock{64, 120}, kSnow{150, 230}, kLetters{150, 255}, kStars{170, 255}, kAurora{1, 5};
constexpr int kNight = 0, kOutline = 16, kShadow = 17;
// The penguins' rows (their tops) and where they glide and spin.
constexpr int kItemTop[3] = {85, 102, 130};
constexpr int kPenguinHeight = 21;
constexpr int kPanelTop = 62, kPanelBottom = 168;
constexpr int kBandTop = 170, kBandBottom = 196;
// The band is averaged: only entry 0 and entries from 58 up may lie in it.
constexpr int kBandDarkest = 58;
}  // namespace

Picture menuPicture(const ArtSources& art) {
  Picture p;
  p.palette = art.palette("menu");
  Canvas& c = p.screen;
  Random random(77);

  // The sky and the mountains above the panel.
  verticalGradient(c, 0, kPanelTop, kSky, 0.05, 1.0);
  drawAurora(c, 0, kPanelTop, kAurora, 0.5, [](int x) { return 14 + 6 * std::sin(x * 0.025 + 1) + 3 * std::sin(x * 0.08); });
  scatterStars(c, random, 90, 0, 50, kStars);
  drawMountains(c, random, 54, 22, kPanelTop, kRock, kSnow, 0.85);

  // The logo.
  drawFrostyTitle(c, art.font, "FROSTOPIA", 138, 8, 3, kLetters, kOutline, kShadow, 255, 200);
  TextStyle two;
  two.scale = 4;
  two.ink = [](int x, int y, double, double v) { return (v < 0.5 ? 14 : 12) + 0 * (x + y); };
  two.outline = kOutline;
  two.shadow = kShadow;
  drawText(c, art.font, "2", 226, 4, two);

  // The night panel, with a frosted rim between the penguins' paths.
  c.rect(0, kPanelTop, 319, kPanelBottom, kNight);
  for (int x = 50; x <= 270; ++x) {
    const double fade = std::min(1.0, std::min(x - 50, 270 - x) / 30.0);
    c.set(x, kPanelTop, kRamp.at(0.55 * fade, x, kPanelTop));
    c.set(x, kPanelTop + 1, kRamp.at(0.25 * fade, x, kPanelTop + 1));
    c.set(x, kPanelBottom, kRamp.at(0.4 * fade, x, kPanelBottom));
  }
  // A few faint snowflakes in the middle of the panel, away from the labels.
  for (auto [x, y] : {std::pair{72, 74}, {246, 74}, {86, 156}, {232, 156}, {160, 124}})
    drawSnowflake(c, x, y, 4, kRamp.at(0.22, 0, 0));

  // The labels, each centred between the two penguins of its row, with
  // dotted leaders reaching out toward them.
  const char* labels[3] = {"NEW GAME", "LOAD GAME", "QUIT"};
  TextStyle style;
  style.scale = 2;
  style.ink = iceInk(kLetters, 1.0, 0.45);
  style.outline = kOutline;
  style.shadow = kShadow;
  for (int i = 0; i < 3; ++i) {
    const int centreY = kItemTop[i] + kPenguinHeight / 2;
    const int top = centreY - PixelFont::kCapHeight;
    const int width = art.font.width(labels[i]) * 2;
    drawText(c, art.font, labels[i], 160 - width / 2, top, style);
    for (int x = 50; x < 160 - width / 2 - 8; x += 4) c.set(x, centreY, kRamp.at(0.3 + 0.3 * (x - 50) / 60.0, x, centreY));
    for (int x = 270; x > 160 + width / 2 + 8; x -= 4) c.set(x, centreY, kRamp.at(0.3 + 0.3 * (270 - x) / 60.0, x, centreY));
  }

  // The banner band: dark ice between two bright rims with icicles, which
  // the menu's softening turns into a glow.
  const int darkest = kBandDarkest - kRamp.first;
  const double floorT = static_cast<double>(darkest) / (kRamp.last - kRamp.first);
  c.rect(0, kPanelBottom + 1, 319, 199, kNight);
  for (int x = 0; x < 320; ++x) {
    c.set(x, kBandTop, kRamp.at(0.62, x, kBandTop));
    c.set(x, kBandTop + 1, kRamp.at(0.4, x, kBandTop + 1));
    c.set(x, kBandBottom, kRamp.at(0.62, x, kBandBottom));
    for (int y = kBandBottom + 1; y < 200; ++y) c.set(x, y, kRamp.at(0.3 - (y - kBandBottom) * 0.05, x, y));
  }
  for (int x = 4; x < 320; x += 7 + random.below(9)) {
    const int length = 2 + random.below(5);
    for (int k = 2; k < 2 + length; ++k)
      c.set(x, kBandTop + k, kRamp.at(std::max(floorT, 0.45 - 0.06 * k), 0, 0));
  }
  // The load screen shows this picture in the play palette: stay off the
  // entries the play screen takes for itself, using the nearest colour left.
  const Palette play = art.palette("blocks");
  const auto free = [&](int i) { return i == kNight || play[i] == p.palette[i]; };
  const auto distance = [&](int a, int b) {
    const Rgb &u = p.palette[a], &v = p.palette[b];
    return std::abs(u.red - v.red) + std::abs(u.green - v.green) + std::abs(u.blue - v.blue);
  };
  c.paint(0, 0, 319, 199, [&](int x, int y) {
    const int v = c.at(x, y);
    // In the band nothing but the night may be darker than entry 58.
    const bool inBand = y >= kBandTop && y <= kBandBottom;
    const int lowest = inBand ? kBandDarkest : kRamp.first;
    if (free(v) && (v == kNight || !inBand || v >= lowest)) return -1;
    int best = -1;
    for (int i = lowest; i <= kRamp.last; ++i)
      if (free(i) && (best < 0 || distance(i, v) < distance(best, v))) best = i;
    return best;
  });
  return p;
}
