/*
 * Draws on a Display, saves it with writeScreenshot and reads the PNG back to compare size, pixels
 * and palette. An empty string from writeScreenshot means success and other text reports a
 * failure. Graphics mode is saved as 320 x 200 with 256 colours, text mode as 640 x 400 with 16.
 */
#include "formats/png/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/font.h"
#include "platform/trace.h"
#include "support/png_reading.h"

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  std::filesystem::path shotPath(const std::string& name) const {
    return std::filesystem::temp_directory_path() / ("frostopia_screenshot_" + name + ".png");
  }

  // Members are built in the order declared, and each one here is an argument of the next, so this
  // order must stay.
  VirtualTime now = 0;
  Trace trace{now};
  Display display{trace};
};

// Text and boxes in the graphics mode; the file keeps every palette index.
TEST_F(ScreenshotTest, GraphicsModeIsIndexedThroughTheCurrentPalette) {
  display.enterGraphicsMode();
  // Palette components run from 0 to 63 here but to 255 in the file: 63 becomes 255, 32 becomes
  // 130 and 1 becomes 4.
  display.setPaletteEntry(200, 63, 32, 1);
  display.fillBox(20, 30, 299, 169, 200);
  display.drawBox(20, 30, 299, 169, 15);
  display.drawLine(20, 169, 299, 30, 44);
  display.setTextColour(14);
  display.moveTextCursor(6, 6);
  display.printText("Frostopia 2: ABCXYZ abcxyz 0123456789");
  display.moveTextCursor(8, 6);
  display.printText(std::string(30, '\xC4'));
  display.setTextColour(52);
  display.moveTextCursor(10, 6);
  display.printText("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
  display.moveTextCursor(12, 6);
  display.printText("\xC9\xCD\xCB\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xB0\xB1\xB2\xDB \x01\x02\x03\x04\x05\x06 \x80\x81\x82\xE0\xE1\xE3");
  display.moveTextCursor(13, 6);
  display.printText("\xCC\xCD\xCE\xCD\xB9 \xC3\xC4\xC5\xC4\xB4 \xDC\xDD\xDE\xDF \x18\x19\x1A\x1B \x9B\x9C\x9D\xAB\xAC\xF1\xF8\xFB");
  display.moveTextCursor(14, 6);
  display.printText("\xC8\xCD\xCA\xCD\xBC \xC0\xC4\xC1\xC4\xD9 \xD5\xD1\xB8 \xD6\xD2\xB7 \xD4\xCF\xBE \xD3\xD0\xBD");

  const auto path = shotPath("graphics");
  ASSERT_EQ(writeScreenshot(display, path), "");
  const auto png = readIndexedPng(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 320);
  ASSERT_EQ(png->height, 200);
  // The size checks above must come first, because std::equal reads as many frame buffer entries
  // as the PNG has pixels.
  EXPECT_TRUE(std::equal(png->pixels.begin(), png->pixels.end(), display.frameBuffer().begin()));
  // The outline is drawn after the fill and so wins at the corner, while one pixel further in the
  // fill shows.
  EXPECT_EQ(png->at(20, 30), 15);
  EXPECT_EQ(png->at(21, 100), 200);
  ASSERT_EQ(png->palette.size(), 256u);
  EXPECT_EQ(png->palette[200], (std::array<uint8_t, 3>{255, 130, 4}));
  EXPECT_EQ(png->palette[1], (std::array<uint8_t, 3>{0, 0, 170}));
  EXPECT_EQ(png->palette[8], (std::array<uint8_t, 3>{85, 85, 85}));
}

TEST_F(ScreenshotTest, TextModeIsDoubleHeightCellsInTheTextColours) {
  display.enterTextMode();
  display.setTextColour(14);
  display.printLine("Program crashed to error 53");
  display.setTextColour(7);
  display.printText("\xC4\xC4\xC4");

  const auto path = shotPath("text");
  ASSERT_EQ(writeScreenshot(display, path), "");
  const auto png = readIndexedPng(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 640);
  ASSERT_EQ(png->height, 400);
  ASSERT_EQ(png->palette.size(), 16u);
  EXPECT_EQ(png->palette[14], (std::array<uint8_t, 3>{255, 255, 85}));
  EXPECT_EQ(png->palette[6], (std::array<uint8_t, 3>{170, 85, 0}));
  const Glyph& p = glyphOf('P');
  for (int y = 0; y < 16; ++y) {
    // Each glyph row covers two pixel rows, hence y / 2, and the top bit is the leftmost pixel.
    for (int x = 0; x < 8; ++x) ASSERT_EQ(png->at(x, y), (p[y / 2] & (0x80 >> x)) ? 14 : 0) << x << "," << y;
  }
  // The line glyph's one row shows as two pixel rows across all three cells.
  int lineRows = 0;
  // The three cells cover x 0 to 23, so a row counts when both outer pixels are lit; printLine has
  // moved the text to the second row, y 16 to 31.
  for (int y = 16; y < 32; ++y) lineRows += png->at(0, y) == 7 && png->at(23, y) == 7;
  EXPECT_EQ(lineRows, 2);
}

TEST_F(ScreenshotTest, UnwritablePathIsReported) {
  EXPECT_NE(writeScreenshot(display, "/nonexistent-dir/shot.png"), "");
}

}  // namespace
