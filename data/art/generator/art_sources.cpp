/*
 * Loads the drawing sources and stamps pixel grids onto canvases, each image pixel becoming a
 * square of scale by scale canvas pixels. The font and the three grid files are read once, in the
 * constructor, while palette() reads its file again at each call. stampImage keeps the palette
 * indices of the grid as they are. stampHero renumbers them into a block of the target picture's
 * own palette, so the hero keeps his colours in a picture with a different palette.
 */
#include "art_sources.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

ArtSources::ArtSources(const std::filesystem::path& d)
    : dir(d),
      font(d / "font.txt"),
      hero(readPixelGrids(d / "mirdu.txt")),
      tiles(readPixelGrids(d / "tiles.txt")),
      label(readPixelGrids(d / "mdtxt.txt")) {}

Palette ArtSources::palette(const std::string& name) const { return readPaletteSource(dir / "palettes" / (name + ".txt")); }

void stampImage(Canvas& canvas, const PixelImage& image, int x, int y, int scale,
                const std::function<int(const std::string& value, int x, int y)>& special) {
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const std::string& value = image.colourAt(i, j);
      // The first character alone decides between index and name, so a colour name must not begin
      // with a digit.
      const bool isIndex = std::isdigit(static_cast<unsigned char>(value[0]));
      if (!isIndex && !special) throw std::runtime_error("image " + image.name + ": unknown colour " + value);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          // special is given canvas coordinates and is asked once per canvas pixel, so a pattern
          // can vary inside one enlarged image pixel.
          const int px = x + i * scale + dx, py = y + j * scale + dy;
          const int colour = isIndex ? std::stoi(value) : special(value, px, py);
          if (colour >= 0) canvas.set(px, py, colour);
        }
    }
}

void stampHero(Picture& picture, const ArtSources& art, int x, int y, int scale, int into, bool facingLeft) {
  const Palette game = art.palette("blocks");
  const PixelImage& mirdu = findImage(art.hero, "mirdu");
  std::vector<int> used;  // sheet indices, in order of first use
  for (int j = 0; j < mirdu.height; ++j)
    for (int i = 0; i < mirdu.width; ++i) {
      const int c = std::stoi(mirdu.colourAt(i, j));
      // Index 7 is the see-through colour and takes up no palette entry.
      if (c != 7 && std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
    }
  if (used.size() > 8) throw std::runtime_error("the hero has more than 8 colours");
  // Sheet index 0 takes its colour from entry 253. With used = {0, 5} and into = 16, entry 16
  // becomes game[253] and entry 17 becomes game[5].
  for (size_t k = 0; k < used.size(); ++k)
    picture.palette[into + k] = used[k] == 0 ? game[253] : game[used[k]];
  for (int j = 0; j < mirdu.height; ++j)
    for (int i = 0; i < mirdu.width; ++i) {
      const int c = std::stoi(mirdu.colourAt(facingLeft ? mirdu.width - 1 - i : i, j));
      if (c == 7) continue;
      // The search can't fail: the first pass went over the same pixels, and mirroring only
      // changes their order.
      const int colour = into + static_cast<int>(std::find(used.begin(), used.end(), c) - used.begin());
      picture.screen.rect(x + i * scale, y + j * scale, x + i * scale + scale - 1, y + j * scale + scale - 1, colour);
    }
}
