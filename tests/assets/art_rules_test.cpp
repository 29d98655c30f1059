// The game's own pictures keep the rules the game's drawing relies on.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_input.h"
#include "support/file_bytes.h"

namespace {

const std::filesystem::path kGame = FROSTOPIA_GAME_DIR;

std::vector<uint8_t> bytesOf(const std::string& name) { return fileBytes(kGame / name); }

struct Screen {
  std::vector<uint8_t> data;
  explicit Screen(const std::string& name) : data(bytesOf(name)) {
    EXPECT_EQ(data.size(), 64007u) << name;
    data.resize(64007);
  }
  int at(int x, int y) const { return data[7 + y * 320 + x]; }
};

using Colour = std::array<int, 3>;
std::array<Colour, 256> paletteOf(const std::string& name) {
  TextInput input(bytesOf(name));
  std::array<Colour, 256> palette{};
  for (auto& c : palette)
    for (int& v : c) v = static_cast<int>(input.readNumber());
  return palette;
}

int distance(const Colour& a, const Colour& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

TEST(AssetsArt, MenuBandHoldsOnlyColoursTheSofteningKeepsInTheRamp) {
  const Screen menu("MENU.PIC");
  for (int y = 170; y <= 196; ++y)
    for (int x = 32; x <= 297; ++x) {
      const int c = menu.at(x, y);
      ASSERT_TRUE(c == 0 || c >= 58) << "(" << x << ", " << y << ") is " << c;
    }
  const auto palette = paletteOf("menu.pal");
  EXPECT_EQ(palette[10], palette[0]);  // the softening reads 0 as 10
}

TEST(AssetsArt, MenuPenguinsGlideOverTheNightSoTheirEraseLeavesNoMark) {
  const Screen menu("MENU.PIC");
  for (int y = 63; y <= 152; ++y)
    for (int x = 0; x <= 44; ++x) ASSERT_EQ(menu.at(x, y), 0) << x << ", " << y;
  for (int y = 84; y <= 168; ++y)
    for (int x = 276; x <= 319; ++x) ASSERT_EQ(menu.at(x, y), 0) << x << ", " << y;
}

TEST(AssetsArt, LoadScreenShowsTheMenuPictureInThePlayColours) {
  // The load screen fades in blocks.pal over the menu: the picture keeps to
  // entries both palettes agree on (the night, entry 0, aside).
  const Screen menu("MENU.PIC");
  const auto menuColours = paletteOf("menu.pal");
  const auto playColours = paletteOf("blocks.pal");
  for (int y = 0; y < 200; ++y) {
    if (y >= 170 && y <= 196) continue;  // the band, softened at run time
    for (int x = 0; x < 320; ++x) {
      const int c = menu.at(x, y);
      if (c != 0) {
        ASSERT_EQ(menuColours[c], playColours[c]) << "entry " << c << " at " << x << ", " << y;
      }
    }
  }
}

TEST(AssetsArt, EpisodeScreenLeavesTheHeadingAndNamePanelDark) {
  const Screen start("START.PIC");
  for (int y = 120; y <= 183; ++y)
    for (int x = 31; x <= 142; ++x) ASSERT_EQ(start.at(x, y), 0) << x << ", " << y;
  for (int y = 108; y <= 188; ++y)
    for (int x = 168; x <= 311; ++x) ASSERT_EQ(start.at(x, y), 0) << x << ", " << y;
  const auto palette = paletteOf("start.pal");
  for (int c : {1, 2, 4, 12, 61, 62, 63}) EXPECT_GT(distance(palette[c], palette[0]), 20) << c;
}

TEST(AssetsArt, VictoryPictureKeepsItsLastColumnsForTheBackdrop) {
  // Loaded at offset 1, the picture's column 319 shows at x 0, one row down:
  // nothing drawn may reach it, or it would peep out at the left edge.
  const Screen victory("coolnuvo.pic");
  const auto palette = paletteOf("coolnuvo.pal");
  for (int y = 0; y < 200; ++y)
    EXPECT_LE(distance(palette[victory.at(319, y)], palette[victory.at(317, y)]), 4) << y;
}

TEST(AssetsArt, HeroSheetAndPlayPaletteFitTheGame) {
  const Screen hero("MIRDU.PIC");
  EXPECT_EQ(hero.at(0, 0), 7);  // the one-pixel hero is see-through
  int black = 0;
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 36; ++x) {
      ASSERT_NE(hero.at(x, y), 253);
      black += hero.at(x, y) == 0;
    }
  EXPECT_GT(black, 200);
  const auto palette = paletteOf("blocks.pal");
  EXPECT_EQ(palette[7], palette[0]);  // undrawn cells look like empty space
  EXPECT_LE(distance(palette[32], palette[0]), 6);  // a calm backdrop
  EXPECT_LE(distance(palette[33], palette[0]), 6);
  EXPECT_GT(distance(palette[253], palette[0]), 4);  // the hero stands out from it
}

}  // namespace
