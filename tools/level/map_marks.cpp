/*
 * Paints a level maker's marks onto an indexed map image: withGrid copies the map into a larger
 * image with bands on two sides, and drawPath draws on the image it is given. Both first let
 * spareColours pick palette entries for the marks, then paint through a Canvas, with imageX and
 * imageY turning map places into image places. If both are wanted, withGrid has to run first, and
 * drawPath must be told so to shift its marks by the bands.
 */
#include "map_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "level/level_store.h"

namespace {

constexpr int kCell = 20;
// Levels stack at this height, 200 pixels; it has to equal the strip height map_render.cpp uses,
// or marks drift from the second level on.
constexpr int kLevelHeight = kCell * LevelStore::kRows;
constexpr int kScreenStep = 14;
constexpr int kBandTop = 9;    // column numbers
constexpr int kBandLeft = 10;  // row numbers
constexpr int kHeroWidth = 36, kHeroHeight = 57;

// The marks' own colours, put into palette entries the map does not use.
enum Mark { kBand, kDigit, kCellLine, kScreenEdge, kUndrawn, kStart, kTrail, kTap, kMarkCount };
constexpr std::array<std::array<uint8_t, 3>, kMarkCount> kMarkColours = {{
    {16, 16, 24},     // band
    {230, 230, 230},  // digits
    {110, 130, 170},  // cell lines
    {255, 210, 0},    // screen edges
    {230, 60, 200},   // undrawn columns
    {60, 230, 90},    // start
    {255, 70, 40},    // the hero's trail
    {255, 255, 255},  // taps
}};

// Digits of three by five pixels, a row a string.
constexpr std::array<std::array<const char*, 5>, 10> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", ".##", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// Keeps references only, so the image and the colours must outlive it.
class Canvas {
 public:
  Canvas(ScreenImage& image, const std::array<uint8_t, kMarkCount>& colours) : image_(image), colours_(colours) {}

  // Points outside the image are dropped, so callers may draw marks that run over an edge.
  void dot(int x, int y, Mark mark) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[static_cast<size_t>(y) * image_.width + x] = colours_[mark];
  }
  void box(int x1, int y1, int x2, int y2, Mark mark) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) dot(x, y, mark);
    }
  }
  // A number centred on x, its top at y.
  void number(int value, int centreX, int y) {
    // The value must not be negative, as only the digits have glyphs.
    const std::string text = std::to_string(value);
    // Each digit takes 3 pixels and a gap of 1, with no gap after the last: 646 is 11 wide and
    // starts 5 left of the centre.
    int x = centreX - (4 * static_cast<int>(text.size()) - 1) / 2;
    for (char c : text) {
      const auto& glyph = kDigits[static_cast<size_t>(c - '0')];
      for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 3; ++k) {
          if (glyph[r][k] == '#') dot(x + k, y + r, kDigit);
        }
      }
      x += 4;
    }
  }

 private:
  ScreenImage& image_;
  const std::array<uint8_t, kMarkCount>& colours_;
};

// Palette entries for the marks: those no pixel of the map uses, from the top.
std::array<uint8_t, kMarkCount> spareColours(ScreenImage& image) {
  // Taken from the pixels rather than the palette, so in drawPath the grid's drawn marks count as
  // used and keep their colours.
  std::set<uint8_t> used(image.pixels.begin(), image.pixels.end());
  image.palette.resize(256);
  std::array<uint8_t, kMarkCount> chosen{};
  int next = 255;
  for (int m = 0; m < kMarkCount; ++m) {
    while (next > 0 && used.count(static_cast<uint8_t>(next)) != 0) --next;
    chosen[m] = static_cast<uint8_t>(next);
    image.palette[static_cast<size_t>(next)] = kMarkColours[m];
    // Without this the next mark would get the same entry.
    used.insert(static_cast<uint8_t>(next));
  }
  return chosen;
}

struct Origin {
  int left = 0;
  int top = 0;
};

// Image x of map pixel x, and image y of pixel y of level `level`.
int imageX(const MapView& view, Origin o, double x) {
  // The shown part starts at o.left: with firstColumn 15, map x 280 lands there. floor sends -0.5
  // to -1, where a bare cast would give 0.
  return o.left + static_cast<int>(std::floor(x)) - kCell * (view.firstColumn - 1);
}
int imageY(const MapView& view, Origin o, int level, double y) {
  return o.top + kLevelHeight * (level - view.firstLevel) + static_cast<int>(std::floor(y));
}

}  // namespace

ScreenImage withGrid(const ScreenImage& map, const MapView& view) {
  ScreenImage image;
  image.width = map.width + kBandLeft;
  image.height = map.height + kBandTop;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  image.palette = map.palette;
  for (int y = 0; y < map.height; ++y) {
    std::copy_n(map.pixels.begin() + static_cast<ptrdiff_t>(y) * map.width, map.width,
                image.pixels.begin() + static_cast<ptrdiff_t>(y + kBandTop) * image.width + kBandLeft);
  }
  // Only after the map is copied in, since the free entries are found from the pixels.
  const std::array<uint8_t, kMarkCount> colours = spareColours(image);
  Canvas canvas(image, colours);
  canvas.box(0, 0, image.width - 1, kBandTop - 1, kBand);
  canvas.box(0, 0, kBandLeft - 1, image.height - 1, kBand);
  const Origin o{kBandLeft, kBandTop};
  const int levels = view.lastLevel - view.firstLevel + 1;

  for (int level = view.firstLevel; level <= view.firstLevel + levels - 1; ++level) {
    const int top = imageY(view, o, level, 0);
    // Undrawn columns, hatched.
    for (int column = std::max(view.firstColumn, 15); column <= std::min(view.lastColumn, 16); ++column) {
      const int left = imageX(view, o, kCell * (column - 1));
      for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kCell; ++x) {
          if ((x + y) % 6 == 0) canvas.dot(left + x, top + y, kUndrawn);
        }
      }
    }
    // Cell lines, dotted so that the tiles show through.
    for (int column = view.firstColumn; column <= view.lastColumn; ++column) {
      const int left = imageX(view, o, kCell * (column - 1));
      for (int y = 0; y < kLevelHeight; y += 2) canvas.dot(left, top + y, kCellLine);
    }
    for (int row = 0; row < LevelStore::kRows; ++row) {
      for (int x = o.left; x < image.width; x += 2) canvas.dot(x, top + kCell * row, kCellLine);
      canvas.number(row + 1, kBandLeft / 2, top + kCell * row + 8);
    }
    // The start: where the hero drops into the first level.
    if (view.firstColumn == 1) {
      // Six lines, each 2 pixels shorter than the one above, 23 down to 13: a wedge pointing down.
      for (int r = 0; r < 6; ++r) canvas.box(o.left + 4 + r, top + 2 + r, o.left + 26 - r, top + 2 + r, kStart);
    }
  }
  // Screen edges: the view shows columns 14k + 1 to 14k + 16 and flips when
  // the hero reaches column 14k + 15.
  for (int column = kScreenStep + 1; column <= view.lastColumn; column += kScreenStep) {
    // Counting starts at column 15 whatever the view, to keep the edges on the game's screens: a
    // view from column 20 gets its first at 29.
    if (column < view.firstColumn) continue;
    const int x = imageX(view, o, kCell * (column - 1));
    canvas.box(x, kBandTop, x, image.height - 1, kScreenEdge);
    canvas.box(x, 0, x, kBandTop - 1, kScreenEdge);
  }
  for (int column = view.firstColumn; column <= view.lastColumn; ++column) {
    canvas.number(column, imageX(view, o, kCell * (column - 1) + kCell / 2), 2);
  }
  return image;
}

void drawPath(ScreenImage& image, const MapView& view, const HeroPath& path, bool grid) {
  const std::array<uint8_t, kMarkCount> colours = spareColours(image);
  Canvas canvas(image, colours);
  const Origin o = grid ? Origin{kBandLeft, kBandTop} : Origin{};
  // The middle of the hero's lower edge: 18 right of and 57 below its top left corner.
  const auto feet = [&](const PathPoint& p) {
    return std::pair{imageX(view, o, p.x + kHeroWidth / 2.0), imageY(view, o, p.level, p.y + kHeroHeight)};
  };
  // Feet at 200 or more would land in the strip of the level below, so the trail leaves such steps
  // out.
  const auto onLevel = [](const PathPoint& p) { return p.y + kHeroHeight < kLevelHeight; };
  for (const PathPoint& p : path.steps) {
    if (!onLevel(p)) continue;
    const auto [x, y] = feet(p);
    canvas.box(x, y - 1, x + 1, y, kTrail);
  }
  for (const PathPoint& p : path.taps) {
    const auto [x, y] = feet(p);
    // A plus 7 wide and 6 high, its lowest pixel 3 above the feet and so clear of the trail at
    // that point.
    canvas.box(x - 1, y - 8, x + 1, y - 3, kTap);
    canvas.box(x - 3, y - 6, x + 3, y - 5, kTap);
  }
  // back() needs at least one step; an empty path gets no cross.
  if (!path.steps.empty()) {
    const auto [x, y] = feet(path.steps.back());
    for (int d = -4; d <= 4; ++d) {
      canvas.box(x + d, y + d - 1, x + d + 1, y + d, kTap);
      canvas.box(x + d, y - d - 1, x + d + 1, y - d, kTap);
    }
  }
}
