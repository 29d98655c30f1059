#include "assets/sprite_sheets.h"

#include <array>

#include "assets/fades.h"
#include "assets/picture_file.h"
#include "assets/sprite_images.h"
#include "platform/machine.h"

namespace {

// The hero's rectangles on its sheet, with the cells that hold them.
struct HeroCut {
  int cell, x1, y1, x2, y2;
};
constexpr std::array<HeroCut, 4> kHeroCuts{{
    {0, 0, 0, 35, 56},     // the whole hero
    {1000, 0, 20, 35, 56}, // without its top 20 rows
    {2000, 0, 40, 35, 56}, // without its top 40 rows
    {3000, 0, 0, 0, 0},    // one see-through pixel
}};

constexpr int kSheetPrepWidth = 41;   // columns 0..40 are prepared
constexpr int kSheetPrepHeight = 57;  // rows 0..56
constexpr int kSeeThrough = 7;
constexpr int kHeroBlack = 253;
constexpr int kTileSize = 20;
constexpr int kLastTileX = 299;

void forHeroSheetPixels(Display& display, int (*recolour)(int)) {
  for (int x = 0; x < kSheetPrepWidth; ++x)
    for (int y = 0; y < kSheetPrepHeight; ++y) display.setPixel(x, y, recolour(display.readPixel(x, y)));
}

void captureHero(Display& display, BlockStore& store) {
  for (const HeroCut& cut : kHeroCuts) display.captureBlock(cut.x1, cut.y1, cut.x2, cut.y2, store, cut.cell);
}

}  // namespace

void captureSpriteSheets(Machine& machine, SpriteImages& sprites) {
  Display& display = machine.display;

  display.clearScreen();
  setAllPaletteEntries(machine, 0);

  loadPicture(machine, "MIRDU.PIC", 0);
  // The hero's black moves to 253, then the see-through colour becomes 0.
  forHeroSheetPixels(display, [](int c) {
    if (c == 0) c = kHeroBlack;
    if (c == kSeeThrough) c = 0;
    return c;
  });
  captureHero(display, sprites.heroImages);
  // The mask: 255 where see-through, 0 on the body.
  forHeroSheetPixels(display, [](int c) { return c == 0 ? 255 : 0; });
  captureHero(display, sprites.heroMasks);

  loadPicture(machine, "BLOCKS.PiC", 0);
  for (int x = 0; x <= kLastTileX; x += kTileSize)
    display.captureBlock(x, 0, x + kTileSize - 1, kTileSize - 1, sprites.tileImages[x / kTileSize], 0);

  loadPicture(machine, "mdtxt.pic", 0);
  display.captureBlock(0, 0, 25, 4, sprites.statusLabel, 0);

  display.clearScreen();
}
