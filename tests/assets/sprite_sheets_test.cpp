/*
 * Checks which parts of three picture files captureSpriteSheets stores as hero, tile and status
 * label images. The fixture writes made-up sheets whose colours depend on position and runs the
 * capture once. The tests then look at the screen left behind, or draw stored cells with putBlock
 * and read single pixels back. Each test gets its own machine and program, so nothing drawn in one
 * reaches another.
 */
#include <gtest/gtest.h>

#include "assets/sprite_sheets.h"
#include "asset_test_support.h"
#include "game/program.h"
#include "shell/shell_screens.h"

namespace {

// Hero sheet: see-through colour 7 everywhere, a body of colour 0 at
// (10..20, 5..50) holding pixels of 253, 255 and 5.
int heroSheet(int x, int y) {
  // The three single pixels lie inside the body rectangle, so they must be tested before it or
  // they would come out as 0.
  if (x == 12 && y == 30) return 253;
  if (x == 13 && y == 30) return 255;
  if (x == 14 && y == 45) return 5;
  if (x >= 10 && x <= 20 && y >= 5 && y <= 50) return 0;
  return 7;
}

// Tile sheet: tile k is colour 10 + k with a 1-pixel mark of 100 + k at its
// bottom-right corner; x 300..319 and rows below 19 hold 99.
int tileSheet(int x, int y) {
  if (x >= 300 || y >= 20) return 99;
  // The mark shows that a tile's last column and row are captured: x 39, y 19 gives 100 + 39 / 20
  // = 101, while its neighbour at x 38 gives 11.
  if (x % 20 == 19 && y == 19) return 100 + x / 20;
  return 10 + x / 20;
}

class AssetsSpriteSheets : public testing::Test {
 protected:
  void SetUp() override {
    m.write("MIRDU.PIC", pictureBytes(64000, screenPixels(heroSheet)));
    m.write("blocks.pic", pictureBytes(64000, screenPixels(tileSheet)));
    // Values above 255 wrap when stored as bytes, but the label's corner stays far below that.
    m.write("MDTXT.PIC", pictureBytes(64000, screenPixels([](int x, int y) { return 40 + x + y; })));
    // The sheets must be on disk before this call.
    captureSpriteSheets(program.machine, program.sprites);
  }
  Display& display() { return m.machine->display; }
  // Draws cell `cell` of `store` at (x, y) with `action`.
  void put(const BlockStore& store, int cell, int x, int y, PutAction action) {
    display().putBlock(x, y, store, cell, action);
  }
  // Declared before program, which is built on this machine and so has to be destroyed first.
  AssetMachine m{"sheets"};
  Program program{*m.machine, shellScreens()};
};

TEST_F(AssetsSpriteSheets, LeavesTheScreenClearAndThePaletteBlack) {
  for (uint8_t b : display().frameBuffer()) ASSERT_EQ(b, 0);
  for (const PaletteColour& c : display().palette()) ASSERT_EQ(c, (PaletteColour{0, 0, 0}));
}

TEST_F(AssetsSpriteSheets, HeroColoursMoveAndMasksMarkTheBody) {
  const SpriteImages& s = program.sprites;
  put(s.heroImages, 0, 100, 50, PutAction::Copy);
  EXPECT_EQ(display().readPixel(100, 50), 0);          // see-through
  // Sheet (10, 5) is body colour 0, which the capture turns into 253, while see-through 7 becomes
  // 0.
  EXPECT_EQ(display().readPixel(110, 55), 253);        // the hero's black
  EXPECT_EQ(display().readPixel(112, 80), 253);        // 253 stays
  EXPECT_EQ(display().readPixel(113, 80), 255);        // 255 stays
  EXPECT_EQ(display().readPixel(114, 95), 5);
  EXPECT_EQ(display().readPixel(135, 106), 0);         // (35, 56), the last pixel
  EXPECT_EQ(display().readPixel(136, 106), 0);         // not part of the image
  put(s.heroMasks, 0, 100, 50, PutAction::Copy);
  EXPECT_EQ(display().readPixel(100, 50), 255);
  EXPECT_EQ(display().readPixel(110, 55), 0);
  EXPECT_EQ(display().readPixel(112, 80), 0);
  EXPECT_EQ(display().readPixel(113, 80), 0);
  EXPECT_EQ(display().readPixel(114, 95), 0);
}

TEST_F(AssetsSpriteSheets, CutHeroesStartTwentyAndFortyRowsDown) {
  const SpriteImages& s = program.sprites;
  put(s.heroImages, 1000, 0, 0, PutAction::Copy);
  EXPECT_EQ(display().readPixel(12, 10), 253);  // sheet (12, 30)
  EXPECT_EQ(display().readPixel(10, 30), 253);  // sheet (10, 50)
  EXPECT_EQ(display().readPixel(10, 31), 0);
  display().clearScreen();
  // From row 40 of a 57-row hero, 17 rows remain, so y 16 is the last one drawn.
  put(s.heroMasks, 2000, 0, 0, PutAction::Copy);
  EXPECT_EQ(display().readPixel(14, 5), 0);     // sheet (14, 45), body
  EXPECT_EQ(display().readPixel(14, 11), 255);  // sheet (14, 51), see-through
  EXPECT_EQ(display().readPixel(35, 16), 255);
  EXPECT_EQ(display().readPixel(35, 17), 0);    // beyond the 36 x 17 image
}

TEST_F(AssetsSpriteSheets, HeroDrawnByMaskShowsTheBackgroundWhereSeeThrough) {
  const SpriteImages& s = program.sprites;
  display().frameBuffer().fill(9);
  for (int cell : {0, 3000}) {
    // And with mask 255 keeps the 9 and with 0 clears it; Or then adds the image, which is 0
    // wherever the mask kept the background.
    put(s.heroMasks, cell, 50, 60, PutAction::And);
    put(s.heroImages, cell, 50, 60, PutAction::Or);
  }
  EXPECT_EQ(display().readPixel(50, 60), 9);
  EXPECT_EQ(display().readPixel(60, 65), 253);
  EXPECT_EQ(display().readPixel(64, 105), 5);
  EXPECT_EQ(display().readPixel(64, 111), 9);
  EXPECT_EQ(display().readPixel(85, 116), 9);
}

TEST_F(AssetsSpriteSheets, TilesComeFromTheTopRowByCode) {
  for (int code = 0; code < 15; ++code) {
    display().clearScreen();
    put(program.sprites.tileImages[code], 0, 100, 100, PutAction::Copy);
    EXPECT_EQ(display().readPixel(100, 100), 10 + code) << code;
    EXPECT_EQ(display().readPixel(119, 119), 100 + code) << code;
    EXPECT_EQ(display().readPixel(120, 100), 0) << code;
    EXPECT_EQ(display().readPixel(100, 120), 0) << code;
  }
}

TEST_F(AssetsSpriteSheets, StatusLabelIsTheTopLeftTwentySixByFive) {
  // Drawn at y 195, the five rows end exactly on the screen's last row, 199.
  put(program.sprites.statusLabel, 0, 0, 195, PutAction::Copy);
  EXPECT_EQ(display().readPixel(0, 195), 40);
  EXPECT_EQ(display().readPixel(25, 199), 40 + 25 + 4);
  EXPECT_EQ(display().readPixel(26, 199), 0);
}

}  // namespace
