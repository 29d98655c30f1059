/*
 * Checks how picture and palette files are read, including damaged ones. Each test writes a small
 * file into its own empty game directory, loads it under a name that may differ in case, and looks
 * at the frame buffer or the returned levels. Failures are compared by error number, where 0 means
 * that no error was raised.
 */
#include <gtest/gtest.h>

#include "assets/palette_file.h"
#include "assets/picture_file.h"
#include "asset_test_support.h"
#include "platform/game_error.h"
#include "support/error_of.h"

namespace {

TEST(AssetsPicture, HalfScreenPictureReplacesRowsZeroToNinetyNineOnly) {
  AssetMachine m("half");
  // The fill of 9 makes untouched pixels visible: 32000 bytes at 320 a row cover exactly 100 rows,
  // so row 100 must still hold 9.
  m.machine->display.frameBuffer().fill(9);
  m.write("HALF.PIC", pictureBytes(32000, std::vector<uint8_t>(32000, 4)));
  loadPicture(*m.machine, "half.pic", 0);
  const Display& d = m.machine->display;
  EXPECT_EQ(d.readPixel(0, 0), 4);
  EXPECT_EQ(d.readPixel(319, 99), 4);
  EXPECT_EQ(d.readPixel(0, 100), 9);
  EXPECT_EQ(d.readPixel(319, 199), 9);
}

// Byte i of the picture lands on screen position i + 1, so the end of each row runs over into the
// next. The value 150 occurs nowhere else, neither in the other pixels (0 to 99) nor in the fill
// (200), so finding none proves that the last byte was dropped.
TEST(AssetsPicture, OffsetOneShiftsEveryByteOnePixelOn) {
  AssetMachine m("shift");
  m.machine->display.frameBuffer().fill(200);
  // Pixel (x, y) of the picture holds (x + y) % 100, and (319, 199) alone is 150.
  auto pixels = screenPixels([](int x, int y) { return (x == 319 && y == 199) ? 150 : (x + y) % 100; });
  m.write("coolnuvo.pic", pictureBytes(64000, pixels));
  loadPicture(*m.machine, "COOLNUVO.PIC", 1);
  const Display& d = m.machine->display;
  EXPECT_EQ(d.readPixel(0, 0), 200);  // kept
  EXPECT_EQ(d.readPixel(1, 0), 0);    // the picture's (0, 0)
  EXPECT_EQ(d.readPixel(0, 1), 19);   // the picture's (319, 0), one row lower
  // The screen's last position takes the picture's (318, 199): 517 % 100 = 17.
  EXPECT_EQ(d.readPixel(319, 199), (318 + 199) % 100);
  int seen = 0;
  for (uint8_t b : d.frameBuffer()) seen += b == 150;
  EXPECT_EQ(seen, 0);  // the picture's last pixel is dropped
}

TEST(AssetsPicture, BadFilesEndInNumberedErrors) {
  AssetMachine m("bad");
  // Six bytes, one less than the header needs; SHORT.PIC has a whole header but only 50 of the 100
  // bytes it announces.
  m.write("HEAD.PIC", std::vector<uint8_t>{0xFD, 0, 0xA0, 0, 0, 10});
  m.write("SHORT.PIC", pictureBytes(100, std::vector<uint8_t>(50, 3)));
  m.write("HUGE.PIC", pictureBytes(65535, std::vector<uint8_t>(65535, 3)));
  EXPECT_EQ(errorOf([&] { loadPicture(*m.machine, "MISSING.PIC", 0); }), 53);
  EXPECT_EQ(errorOf([&] { loadPicture(*m.machine, "HEAD.PIC", 0); }), 62);
  EXPECT_EQ(errorOf([&] { loadPicture(*m.machine, "SHORT.PIC", 0); }), 62);
  // A length beyond the screen writes the screen and nothing more.
  EXPECT_EQ(errorOf([&] { loadPicture(*m.machine, "HUGE.PIC", 1); }), 0);
  EXPECT_EQ(m.machine->display.readPixel(319, 199), 3);
}

struct PaletteTextCase {
  const char* text;
  int red0, green0, blue0;
};

class AssetsPaletteText : public testing::TestWithParam<PaletteTextCase> {};

TEST_P(AssetsPaletteText, NumbersEndAtBlankCommaOrCarriageReturn) {
  AssetMachine m("text");
  std::string text = GetParam().text;
  // Zeros for the other 765 numbers, so that a case fails on its own text and not on a short file.
  for (int i = 3; i < 768; ++i) text += "0\r\n";
  m.write("T.PAL", text);
  const PaletteLevels levels = readPaletteFile(*m.machine, "t.pal");
  EXPECT_EQ(levels.red[0], GetParam().red0);
  EXPECT_EQ(levels.green[0], GetParam().green0);
  EXPECT_EQ(levels.blue[0], GetParam().blue0);
  EXPECT_EQ(levels.blue[255], 0);
}

// In the fourth case a bare line feed does not end a number, so 1 and 2 join to 12 and the later
// numbers move up one place. In the last, empty lines before a number are skipped.
INSTANTIATE_TEST_SUITE_P(Forms, AssetsPaletteText,
                         testing::Values(PaletteTextCase{"1\r\n2\r\n3\r\n", 1, 2, 3},
                                         PaletteTextCase{"1,2,3,", 1, 2, 3},
                                         PaletteTextCase{"  1 2   3 ", 1, 2, 3},
                                         PaletteTextCase{"1\n2\r\n3\r\n4\r\n", 12, 3, 4},
                                         PaletteTextCase{"\r\n\r\n7\r\n8,9\r\n", 7, 8, 9}));

TEST(AssetsPalette, ShortOrBrokenPalettesEndInNumberedErrors) {
  AssetMachine m("palerr");
  std::string short767;
  // One number short of the 768 that 256 colours need.
  for (int i = 0; i < 767; ++i) short767 += "1\r\n";
  m.write("SHORT.PAL", short767);
  // Even without the word this file holds 768 numbers, so it cannot fail for being too short.
  m.write("WORD.PAL", "1\r\nsnow\r\n" + short767);
  EXPECT_EQ(errorOf([&] { readPaletteFile(*m.machine, "none.pal"); }), 53);
  EXPECT_EQ(errorOf([&] { readPaletteFile(*m.machine, "short.pal"); }), 62);
  EXPECT_NE(errorOf([&] { readPaletteFile(*m.machine, "word.pal"); }), 0);
}

}  // namespace
