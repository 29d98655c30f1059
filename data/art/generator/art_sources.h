#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette_source.h"
#include "pixel_font.h"
#include "pixel_grid.h"

// Everything the pictures are made from, read once from data/art.
struct ArtSources {
  explicit ArtSources(const std::filesystem::path& dir);

  std::filesystem::path dir;
  PixelFont font;
  std::vector<PixelImage> hero;     // mirdu.txt
  std::vector<PixelImage> tiles;    // tiles.txt
  std::vector<PixelImage> label;    // mdtxt.txt

  Palette palette(const std::string& name) const;  // palettes/NAME.txt
};

// A picture and its palette, ready to be written.
struct Picture {
  Canvas screen{320, 200};
  Palette palette{};
};

// Copies a grid image onto a canvas, `scale` canvas pixels per image pixel.
// Legend values are palette indices, or names that `special` turns into the
// colour at that canvas pixel (-1: leave the pixel).
void stampImage(Canvas& canvas, const PixelImage& image, int x, int y, int scale,
                const std::function<int(const std::string& value, int x, int y)>& special = {});

// The hero at `scale`, its colours taken over into the picture's palette
// from `into` onward (8 entries), see-through pixels left alone.
void stampHero(Picture& picture, const ArtSources& art, int x, int y, int scale, int into, bool facingLeft = false);
