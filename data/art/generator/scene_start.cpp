// The episode selection: a view over the icy land, and two dark panels
// where the game puts the heading and the episode names.
#include <algorithm>
#include <cmath>

#include "scene_tools.h"
#include "scenes.h"

namespace {
constexpr Ramp kSky{64, 111}, kFar{112, 131}, kNear{132, 151}, kSnow{152, 167}, kWall{168, 183}, kFrame{192, 199},
    kLamp{200, 207}, kStars{240, 247};
constexpr int kHero = 184, kPanel = 0;
// The game's places: the heading (x 31..142, y 120..183) and the name panel.
constexpr int kHeadingX1 = 31, kHeadingY1 = 120, kHeadingX2 = 142, kHeadingY2 = 183;
constexpr int kNamesX1 = 168, kNamesY1 = 108, kNamesX2 = 311, kNamesY2 = 188;

void framedPanel(Canvas& c, int x1, int y1, int x2, int y2) {
  c.rect(x1 - 4, y1 - 4, x2 + 4, y2 + 4, kFrame.first + 1);
  c.frame(x1 - 4, y1 - 4, x2 + 4, y2 + 4, kFrame.last - 2);
  c.frame(x1 - 3, y1 - 3, x2 + 3, y2 + 3, kFrame.last);
  c.line(x1 - 3, y2 + 3, x2 + 3, y2 + 3, kFrame.first + 3);
  c.line(x2 + 3, y1 - 3, x2 + 3, y2 + 3, kFrame.first + 3);
  c.frame(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kFrame.first);
  c.rect(x1, y1, x2, y2, kPanel);
  // Rivets at the corners.
  for (auto [x, y] : {std::pair{x1 - 2, y1 - 2}, {x2 + 2, y1 - 2}, {x1 - 2, y2 + 2}, {x2 + 2, y2 + 2}})
    c.set(x, y, kLamp.last);
}
}  // namespace

Picture startPicture(const ArtSources& art) {
  Picture p;
  p.palette = art.palette("start");
  Canvas& c = p.screen;
  Random random(4242);

  // Above: the land the episodes cross.
  verticalGradient(c, 0, 100, kSky, 0.0, 1.0);
  scatterStars(c, random, 120, 0, 60, kStars);
  drawMountains(c, random, 70, 34, 100, kFar, kSnow, 0.9);
  const std::vector<int> ridge = drawMountains(c, random, 88, 24, 100, kNear, kSnow, 0.8);

  // A winding trail of flags from the left to the far peaks.
  for (int x : {24, 92, 168, 236, 296}) {
    const int y = ridge[x] - 1;
    c.line(x, y, x, y - 9, kFrame.last);
    c.polygon({{x + 1.0, y - 9.0}, {x + 7.0, y - 7.0}, {x + 1.0, y - 5.0}}, kLamp.last - 1);
  }
  for (int x = 24; x < 296; ++x) {
    const int y = ridge[x] + 2 + static_cast<int>(2 * std::sin(x * 0.09));
    if (x % 3 != 0 && y < 101) c.set(x, y, kSnow.last - 2);
  }

  // Below: an ice wall of big blocks.
  c.paint(0, 101, 319, 199, [&](int x, int y) {
    const int row = (y - 101) / 20, offset = row % 2 ? 20 : 0;
    const int bx = (x + offset) % 40, by = (y - 101) % 20;
    if (bx == 0 || by == 0) return kWall.first;
    if (bx == 1 || by == 1) return kWall.at(0.8, x, y);
    return kWall.at(0.45 - by * 0.012 + ((x * 7 + y * 13) % 23 == 0 ? 0.2 : 0.0), x, y);
  });
  c.rect(0, 100, 319, 101, kSnow.last);
  for (int x = 0; x < 320; x += 3 + random.below(4))
    for (int k = 0; k < 1 + random.below(4); ++k) c.set(x, 102 + k, kSnow.at(0.7 - 0.15 * k, x, 0));

  framedPanel(c, kHeadingX1, kHeadingY1, kHeadingX2, kHeadingY2);
  framedPanel(c, kNamesX1, kNamesY1, kNamesX2, kNamesY2);

  // Mirdu on the wall's rim, looking at the land ahead.
  stampHero(p, art, 8, 100 - 57, 1, kHero);
  // A lamp on the left panel's post: the warm colour of the highlight.
  c.disc(86, 107, 3.2, kLamp.first + 4);
  c.disc(86, 107, 1.6, kLamp.last);
  c.line(86, 111, 86, 115, kFrame.last - 2);
  return p;
}
