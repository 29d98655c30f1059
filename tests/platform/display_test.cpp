/*
 * Checks a 320 x 200, 256-colour screen through its public calls: image blocks, pixels and shapes,
 * flood fill, text in graphics and text mode, number text, palette and mode changes, and trace
 * events. Screen tests start in graphics mode from a fixture, draw, and then judge the result by
 * reading pixels, colour counts or text cells back. The state that carries over between calls is
 * the pen, the text cursor, the text colour and the palette, so several tests disturb it first and
 * then check which calls reset it. Refused calls are compared by error number, with 0 standing for
 * success.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/game_error.h"
#include "platform/trace.h"
#include "support/error_of.h"
#include "support/test_host.h"
#include "platform/temporary_directory.h"
#include "support/trace_into.h"

namespace {

// Gives a test its own display, already in graphics mode. The helpers read the screen back, so a
// test can check an area without listing its pixels.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { display.enterGraphicsMode(); }

  // A screen where every pixel differs from its neighbours.
  void paintPattern() {
    auto& fb = display.frameBuffer();
    // The step is 7 along a row. One row down it is 320 * 7 + 1 = 2241, which is 193 modulo 256,
    // so a block shifted by one pixel either way cannot pass unnoticed.
    for (size_t i = 0; i < fb.size(); ++i) fb[i] = static_cast<uint8_t>(i * 7 + i / 320);
  }
  int countColour(int colour) const {
    const auto& fb = display.frameBuffer();
    return static_cast<int>(std::count(fb.begin(), fb.end(), colour));
  }
  // Row and columns count from 1 and both ends are included. Blank cells read as 32, so they
  // appear as spaces in the result.
  std::string rowText(int row, int first, int last) const {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(display.readTextCell(row, column));
    return text;
  }

  // The order of these members matters: trace is built on now, and display on trace and the
  // address of host. Members are built in the order of declaration, so display has to stay last.
  VirtualTime now = 0;
  Trace trace{now};
  TestHost host;
  Display display{trace, &host};
};

// ---- Blocks ----

struct StoreCase {
  // Size of one storage cell in bytes; the tests use 2 and 4.
  int cellBytes;
  // Index of the cell where the block starts, counted in cells and not in bytes.
  int cell;
};

class BlockStoreTest : public DisplayTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(BlockStoreTest, CopyOfCapturedBlockAndXorTwiceLeaveScreenUnchanged) {
  const auto [cellBytes, cell] = GetParam();
  paintPattern();
  const auto before = display.frameBuffer();
  // The block spans x 13 to 50 and y 40 to 60, so 38 x 21 = 798 pixels plus a 4-byte header. The
  // 4000 bytes after the starting cell are ample.
  BlockStore store(cell + 4000 / cellBytes, cellBytes);
  display.captureBlock(50, 60, 13, 40, store, cell);  // corners in either order
  // The put position is the top left corner, the smaller x and the smaller y, whichever corners
  // the capture was given.
  display.putBlock(13, 40, store, cell, PutAction::Copy);
  EXPECT_EQ(display.frameBuffer(), before);
  // Xor with the same image twice cancels out. The check in between shows that the first put
  // really changed something, so a put that does nothing would fail.
  display.putBlock(200, 100, store, cell, PutAction::Xor);
  EXPECT_NE(display.frameBuffer(), before);
  display.putBlock(200, 100, store, cell, PutAction::Xor);
  EXPECT_EQ(display.frameBuffer(), before);
}

TEST_P(BlockStoreTest, CopyMovesTheRectangle) {
  const auto [cellBytes, cell] = GetParam();
  paintPattern();
  // 36 x 57 pixels and the header take 2056 bytes, which fit in the 2100 reserved after the
  // starting cell.
  BlockStore store(cell + 2100 / cellBytes, cellBytes);
  display.captureBlock(10, 20, 45, 76, store, cell);
  display.putBlock(284, 143, store, cell, PutAction::Copy);  // 36 x 57 up to (319, 199)
  for (int y = 0; y < 57; ++y) {
    for (int x = 0; x < 36; ++x) {
      const auto& fb = display.frameBuffer();
      // Recomputes the paintPattern value of the source pixel (10 + x, 20 + y) and expects it at
      // the target. The cast repeats the wrap to 8 bits that the pattern went through.
      ASSERT_EQ(fb[(143 + y) * 320 + 284 + x], static_cast<uint8_t>(((20 + y) * 320 + 10 + x) * 7 + (20 + y)));
    }
  }
}

// Non-zero cells prove that the offset is scaled by the cell size: cell 7 of 2 bytes starts at
// byte 14, cell 1000 of 4 bytes at byte 4000.
INSTANTIATE_TEST_SUITE_P(CellSizes, BlockStoreTest,
                         ::testing::Values(StoreCase{2, 0}, StoreCase{2, 7}, StoreCase{4, 0}, StoreCase{4, 1000}));

TEST_F(DisplayTest, PutActionsCombineImageWithScreen) {
  struct Case {
    PutAction action;
    uint8_t expected;
  };
  // The stored image is 1010 and the screen holds 1100. These two values give a different result
  // for each of the four actions, so a mix-up between them shows.
  for (const Case c : {Case{PutAction::Or, 0b1110}, Case{PutAction::And, 0b1000}, Case{PutAction::Copy, 0b1010},
                       Case{PutAction::Xor, 0b0110}}) {
    BlockStore store(3, 2);
    display.setPixel(0, 0, 0b1010);
    display.captureBlock(0, 0, 0, 0, store, 0);
    // Set again in each round, because the previous put has overwritten this pixel.
    display.setPixel(5, 5, 0b1100);
    display.putBlock(5, 5, store, 0, c.action);
    EXPECT_EQ(display.readPixel(5, 5), c.expected) << static_cast<int>(c.action);
  }
}

TEST_F(DisplayTest, SinglePixelCaptureStoresHeaderEightOne) {
  display.setPixel(0, 0, 77);
  BlockStore store(5, 2);
  // Marks the byte just after the 5 that the block needs, to show that the capture does not write
  // past its end.
  store.bytes()[5] = 99;
  display.captureBlock(0, 0, 0, 0, store, 0);
  // The header is two little-endian 16-bit values: the width in bits (1 pixel * 8 = 8) and the
  // height in rows (1). The pixel 77 follows, and the marker 99 is untouched.
  EXPECT_EQ(std::vector<uint8_t>(store.bytes().begin(), store.bytes().begin() + 6),
            (std::vector<uint8_t>{8, 0, 1, 0, 77, 99}));
}

TEST_F(DisplayTest, BlockStoreMustHoldTheWholeBlock) {
  struct Case {
    int cells, cellBytes, cell;
    int x2, y2;  // block (0,0)-(x2,y2)
    int error;
  };
  // A 3 x 3 block takes 13 bytes: seven 2-byte cells or four 4-byte cells.
  const Case cases[] = {
      {7, 2, 0, 2, 2, 0}, {6, 2, 0, 2, 2, 5}, {8, 2, 1, 2, 2, 0}, {7, 2, 1, 2, 2, 5},
      {4, 4, 0, 2, 2, 0}, {3, 4, 0, 2, 2, 5}, {4, 4, 4, 0, 0, 5}, {4, 4, -1, 0, 0, 5},
      {2000, 4, 0, 319, 199, 5}, {16001, 4, 0, 319, 199, 0},
  };
  for (const Case& c : cases) {
    BlockStore store(c.cells, c.cellBytes);
    EXPECT_EQ(errorOf([&] { display.captureBlock(0, 0, c.x2, c.y2, store, c.cell); }), c.error)
        << c.cells << " cells of " << c.cellBytes << " from " << c.cell;
  }
}

TEST_F(DisplayTest, PutBlockMustLieWhollyOnScreen) {
  // One cell for the header, 513 for the 2052 pixels and one to spare.
  BlockStore store(1 + 36 * 57 / 4 + 1, 4);
  display.fillBox(0, 0, 35, 56, 9);
  display.captureBlock(0, 0, 35, 56, store, 0);
  display.clearScreen();
  struct Case {
    int x, y, error;
  };
  // The block is 36 x 57, so 284 and 143 are the last positions that fit: 284 + 36 = 320 and 143 +
  // 57 = 200. One further is an error and not a clipped drawing.
  for (const Case c : {Case{284, 0, 0}, Case{285, 0, 5}, Case{0, 143, 0}, Case{0, 144, 5}, Case{-1, 0, 5},
                       Case{0, -1, 5}}) {
    display.clearScreen();
    EXPECT_EQ(errorOf([&] { display.putBlock(c.x, c.y, store, 0, PutAction::Copy); }), c.error) << c.x << "," << c.y;
    EXPECT_EQ(countColour(9), c.error ? 0 : 36 * 57) << "nothing drawn on error";
  }
  EXPECT_EQ(errorOf([&] { display.putBlock(0, 0, BlockStore(3, 4), 0, PutAction::Copy); }), 0);  // 0 x 0 block
  BlockStore shortStore(2, 4);
  // The header reads 16 bits, so 2 pixels wide, and 2 rows. With 4 pixels the block ends exactly
  // at the last byte of the store.
  shortStore.bytes() = {16, 0, 2, 0, 1, 2, 3, 0};  // 2 x 2 needs 8 bytes from the cell
  EXPECT_EQ(errorOf([&] { display.putBlock(0, 0, shortStore, 0, PutAction::Copy); }), 0);
  shortStore.bytes().pop_back();
  shortStore.bytes().push_back(0);
  // From cell 1 the bytes 1, 2, 3, 0 are taken as a header: 1 + 2 * 256 = 513 bits wide and 3
  // rows, with no bytes left for the pixels.
  EXPECT_EQ(errorOf([&] { display.putBlock(0, 0, shortStore, 1, PutAction::Copy); }), 5);
  // Cell 2 begins at the end of the 8 bytes, so not even a header can be read.
  EXPECT_EQ(errorOf([&] { display.putBlock(0, 0, shortStore, 2, PutAction::Copy); }), 5);
}

TEST_F(DisplayTest, CaptureOffScreenIsError5) {
  BlockStore store(100, 4);
  // One bad coordinate is enough: 320 and 200 are the first values past the right and bottom
  // edges. The first element names the array type, which the plain braces after it then take on.
  for (auto [x1, y1, x2, y2] : {std::array{-1, 0, 3, 3}, {0, 0, 320, 3}, {0, 0, 3, 200}, {0, -5, 3, 3}}) {
    EXPECT_EQ(errorOf([&] { display.captureBlock(x1, y1, x2, y2, store, 0); }), 5);
  }
}

// ---- Points, pixels and shapes ----

TEST(DisplayPointTest, RealCoordinatesRoundHalfToEven) {
  struct Case {
    double real;
    int point;
  };
  // A tie goes to the even neighbour, so 159.5 and 160.5 both give 160. Rounding halves upwards
  // would turn 160.5 into 161 and 2.5 into 3.
  for (const Case c : {Case{159.5, 160}, Case{160.5, 160}, Case{161.5, 162}, Case{-0.5, 0}, Case{2.5, 2},
                       Case{3.5, 4}, Case{-1.5, -2}, Case{319.4, 319}, Case{32767.4, 32767}}) {
    EXPECT_EQ(Display::toPoint(c.real), c.point) << c.real;
  }
  // The tie at 32767.5 rounds to 32768, one more than a signed 16-bit coordinate can hold. The
  // last case above, 32767.4, still rounds down into range.
  EXPECT_EQ(errorOf([] { Display::toPoint(32767.5); }), error::kOverflow);
}

TEST_F(DisplayTest, OffScreenPixels) {
  // -1 cannot be confused with a pixel, whose colours run from 0 to 255.
  for (auto [x, y] : {std::pair{320, 0}, {0, 200}, {-1, 0}, {0, -1}}) EXPECT_EQ(display.readPixel(x, y), -1);
  paintPattern();
  const auto before = display.frameBuffer();
  // A point off the screen draws nothing but still moves the pen there, so later code that starts
  // from the pen sees the off-screen position.
  display.setPixel(-1, 5, 12);
  EXPECT_EQ(display.frameBuffer(), before);
  EXPECT_EQ(display.pen().x, -1);
  EXPECT_EQ(display.pen().y, 5);
}

TEST_F(DisplayTest, ColoursAreModulo256AndMinusOneOfLinesAndBoxesIsTheTextColour) {
  display.setTextColour(42);
  // 300 - 256 = 44.
  display.setPixel(1, 1, 300);
  // For a single pixel -1 is just a colour modulo 256, so 255. In the line and box calls below,
  // the same value selects the text colour 42, while -2 wraps to 254 as usual.
  display.setPixel(2, 1, -1);
  display.drawLine(3, 1, 3, 1, -1);
  display.drawBox(4, 1, 4, 1, -1);
  display.fillBox(5, 1, 5, 1, -1);
  display.fillBox(6, 1, 6, 1, -2);
  std::vector<int> row;
  for (int x = 1; x <= 6; ++x) row.push_back(display.readPixel(x, 1));
  EXPECT_EQ(row, (std::vector<int>{44, 255, 42, 42, 42, 254}));
  display.clearScreen();
  display.floodFill(0, 0, -1, -1);  // paint -1 is colour 255
  EXPECT_EQ(countColour(255), 64000);
}

TEST_F(DisplayTest, GraphicsCursorFollowsTheLastPoint) {
  // Gives the pen a fraction and a turning flag that differ from what is expected later, so the
  // checks can tell a reset from a value that was there before. Drawing the line sets fracX to
  // 128.
  display.pen().fracX = 3;
  display.pen().turning = true;
  display.drawLine(5, 6, 70, 80, 1);
  EXPECT_EQ(std::pair(int{display.pen().x}, int{display.pen().y}), std::pair(70, 80));
  EXPECT_EQ(display.pen().fracX, 128);
  // The pen ends at the second corner as it was passed, (2, 3), and not at the lower right one
  // after sorting.
  display.drawBox(9, 9, 2, 3, 1);
  EXPECT_EQ(std::pair(int{display.pen().x}, int{display.pen().y}), std::pair(2, 3));
  display.floodFill(300, 150, 5, -1);
  EXPECT_EQ(std::pair(int{display.pen().x}, int{display.pen().y}), std::pair(300, 150));
  // Reading a pixel must leave the pen alone, unlike the drawing calls.
  display.readPixel(1, 1);
  EXPECT_EQ(display.pen().x, 300);
  display.clearScreen();
  EXPECT_EQ(std::pair(int{display.pen().x}, int{display.pen().y}), std::pair(160, 100));
  EXPECT_FALSE(display.pen().turning);
}

TEST_F(DisplayTest, LinesIncludeBothEndsInEitherOrderAndAreClipped) {
  // At x = 1 and x = 3 the exact y is 0.5 and 1.5, a tie between two rows. Both directions must
  // settle it the same way, on the smaller y. The count of 5 together with these reads rules out
  // extra pixels.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
  for (bool reversed : {false, true}) {
    display.clearScreen();
    if (reversed) {
      display.drawLine(4, 2, 0, 0, 3);
    } else {
      display.drawLine(0, 0, 4, 2, 3);
    }
    EXPECT_EQ(countColour(3), 5);
    for (auto [x, y] : expected) EXPECT_EQ(display.readPixel(x, y), 3) << x << "," << y;
  }
  display.clearScreen();
  // Of the 21 points only (0, 0) to (10, 10) are on the screen, so 11.
  display.drawLine(-10, -10, 10, 10, 4);
  EXPECT_EQ(countColour(4), 11);
  // Far ends close to the 16-bit limits must not overflow on the way: row 199 is filled from x = 0
  // to 319.
  display.drawLine(-30000, 199, 30000, 199, 5);
  EXPECT_EQ(countColour(5), 320);
}

TEST_F(DisplayTest, BoxesAreClipped) {
  // Only the right and bottom edges are visible, 6 pixels each with the corner (5, 5) shared, so
  // 11. Clamping the corners to the screen would wrongly draw edges along x = 0 and y = 0.
  display.drawBox(-5, -5, 5, 5, 6);
  EXPECT_EQ(countColour(6), 11);
  EXPECT_EQ(display.readPixel(5, 0), 6);
  EXPECT_EQ(display.readPixel(0, 5), 6);
  // What remains is x 310 to 319 by y 190 to 199, 10 x 10 pixels.
  display.fillBox(310, 190, 400, 400, 7);
  EXPECT_EQ(countColour(7), 100);
  display.drawBox(10, 10, 12, 12, 8);
  EXPECT_EQ(countColour(8), 8);
  EXPECT_EQ(display.readPixel(11, 11), 0);
}

TEST_F(DisplayTest, FloodFillOfBlackScreenPaintsEverything) {
  display.floodFill(0, 0, 7, -1);
  EXPECT_EQ(countColour(7), 64000);
}

TEST_F(DisplayTest, FloodFillStopsAtTheBorderColour) {
  // An 11 x 11 outline has 40 pixels and encloses 9 x 9 = 81.
  display.drawBox(10, 10, 20, 20, 4);
  display.setPixel(15, 15, 2);  // other colours inside are painted over
  display.floodFill(15, 14, 9, 4);
  EXPECT_EQ(countColour(9), 81);
  EXPECT_EQ(countColour(4), 40);
  EXPECT_EQ(display.readPixel(0, 0), 0);
  display.floodFill(10, 10, 1, 4);  // start on the border: nothing
  EXPECT_EQ(countColour(1), 0);
  // The paint covers the outside and crosses colour 9 nowhere, because the outline already has the
  // border colour. Everything but the 81 inner pixels ends up as 4.
  display.floodFill(0, 0, 4, -1);  // border is the paint colour
  EXPECT_EQ(countColour(4), 64000 - 81);
}

TEST_F(DisplayTest, FloodFillIsFourConnected) {
  // A diagonal wall of colour 3 lets nothing through.
  for (int i = 0; i < 200; ++i) display.setPixel(i, i, 3);
  // A fill that also stepped diagonally would slip between two wall pixels and reach the lower
  // left. Row y has 319 - y pixels right of the wall, 43900 in total.
  display.floodFill(319, 0, 6, 3);
  EXPECT_EQ(countColour(6), 200 * 319 - 199 * 200 / 2);  // x > y
  EXPECT_EQ(display.readPixel(0, 199), 0);
}

TEST_F(DisplayTest, FloodFillFollowsALongWindingPath) {
  // Walls on every other row, open at alternate ends: one path of 32000 pixels.
  for (int y = 1; y < 200; y += 2) display.drawLine(y % 4 == 1 ? 0 : 1, y, y % 4 == 1 ? 318 : 319, y, 3);
  display.floodFill(0, 0, 6, 3);
  EXPECT_EQ(countColour(6), 64000 - 100 * 319);
}

// ---- Text ----

TEST_F(DisplayTest, TextIsOpaqueAndReadsBack) {
  // A coloured background shows that the unset bits of a glyph are painted with 0 and not skipped.
  display.fillBox(0, 0, 319, 199, 9);
  display.setTextColour(50);
  display.moveTextCursor(3, 5);
  display.printText("A");
  const Glyph& a = glyphOf('A');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Cells are 8 x 8 and count from 1, so row 3, column 5 starts at x = 32, y = 16. The highest
      // bit of a glyph row is its leftmost pixel.
      EXPECT_EQ(display.readPixel(32 + x, 16 + y), (a[y] & (0x80 >> x)) ? 50 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(display.readPixel(40, 16), 9);
  EXPECT_EQ(display.readTextCell(3, 5), 'A');
  display.clearScreen();
  EXPECT_EQ(display.readTextCell(3, 5), 32);
  // Text in colour 0 looks the same as the empty background, so in graphics mode the cell reads
  // back as a blank.
  display.setTextColour(0);
  display.printText("W");
  EXPECT_EQ(display.readTextCell(1, 1), 32);
}

TEST_F(DisplayTest, EveryCharacterReadsBackAsWritten) {
  for (int code = 0; code < 256; ++code) {
    display.moveTextCursor(1 + code / 40, 1 + code % 40);
    // The string is built with a length, so that code 0 is printed too. Codes such as 10 and 13
    // must fill a cell like any other and not move the cursor.
    display.printText(std::string(1, static_cast<char>(code)));
  }
  for (int code = 0; code < 256; ++code) {
    // The glyph of code 0 is as blank as that of 32, so the two cannot be told apart on the
    // screen; 255 reads back as 32 as well.
    const int expected = (code == 0 || code == 255) ? 32 : code;
    EXPECT_EQ(display.readTextCell(1 + code / 40, 1 + code % 40), expected) << code;
  }
}

TEST(FontTest, BlanksAndTheHorizontalLine) {
  EXPECT_EQ(glyphOf(0), Glyph{});
  EXPECT_EQ(glyphOf(32), Glyph{});
  const Glyph& line = glyphOf(0xC4);
  // One full row of 8 pixels and seven empty ones, so neighbouring cells join into an unbroken
  // line.
  EXPECT_EQ(std::count(line.begin(), line.end(), 0xFF), 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), 0x00), 7);
}

TEST_F(DisplayTest, TextWrapsPastTheLastColumn) {
  display.moveTextCursor(1, 39);
  display.printText("ABC");
  EXPECT_EQ(rowText(1, 39, 40), "AB");
  EXPECT_EQ(display.readTextCell(2, 1), 'C');
  EXPECT_EQ(std::pair(display.cursorRow(), display.cursorColumn()), std::pair(2, 2));
}

TEST_F(DisplayTest, CursorAndCellRangeErrors) {
  struct Case {
    bool textMode;
    int row, column, error;
  };
  // The order matters: the first text mode case switches the display and nothing switches it back,
  // so graphics cases must come first. Column 41 is refused with 40 columns but valid with 80.
  const Case cases[] = {{false, 0, 1, 5}, {false, 26, 1, 5}, {false, 1, 0, 5}, {false, 1, 41, 5},
                        {false, 25, 40, 0}, {true, 1, 41, 0}, {true, 25, 80, 0}, {true, 1, 81, 5}};
  for (const Case& c : cases) {
    if (c.textMode) display.enterTextMode();
    EXPECT_EQ(errorOf([&] { display.moveTextCursor(c.row, c.column); }), c.error) << c.row << "," << c.column;
    EXPECT_EQ(errorOf([&] { display.readTextCell(c.row, c.column); }), c.error) << c.row << "," << c.column;
  }
}

// The parameter is true for text mode and false for graphics mode; the scrolling rules must be the
// same in both.
class TextWindowTest : public DisplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextWindowTest, LineBreakOnRow24ScrollsRows1To24) {
  if (GetParam()) display.enterTextMode();
  display.printLine("TOP");
  display.printLine("SECOND");
  display.moveTextCursor(24, 1);
  display.printText("LAST");
  display.moveTextCursor(25, 1);
  display.printText("STATUS");
  display.moveTextCursor(24, 5);
  // The mark completes LAST on row 24, then the line break moves rows 2 to 24 up by one. TOP is
  // lost, SECOND reaches row 1 and row 24 becomes blank.
  display.printLine("!");
  EXPECT_EQ(rowText(1, 1, 6), "SECOND");
  EXPECT_EQ(rowText(23, 1, 5), "LAST!");
  EXPECT_EQ(rowText(24, 1, 5), "     ");
  EXPECT_EQ(rowText(25, 1, 6), "STATUS");
  EXPECT_EQ(std::pair(display.cursorRow(), display.cursorColumn()), std::pair(24, 1));
  display.moveTextCursor(25, 1);
  // The letter lands on the S of STATUS, so row 25 reads the same afterwards. The break after it
  // scrolls the window once more, taking LAST! from row 23 to 22.
  display.printLine("S");  // below the window: the window scrolls, row 25 stays
  EXPECT_EQ(rowText(25, 1, 6), "STATUS");
  EXPECT_EQ(rowText(22, 1, 5), "LAST!");
  EXPECT_EQ(std::pair(display.cursorRow(), display.cursorColumn()), std::pair(24, 1));
}

INSTANTIATE_TEST_SUITE_P(BothModes, TextWindowTest, ::testing::Values(false, true));

TEST_F(DisplayTest, TextModeCellsKeepCharacterAndAttribute) {
  display.enterTextMode();
  EXPECT_EQ(display.textColour(), 7);
  std::vector<std::tuple<std::string, int, bool>> echoed;
  host.onText = [&](std::string_view text, int colour, bool lineBreak) {
    // The text is copied, because a string_view does not own its characters and the list is
    // compared after the calls have ended.
    echoed.emplace_back(std::string(text), colour, lineBreak);
  };
  display.setTextColour(20);  // 16..31 blink
  display.printText("Hi");
  display.setTextColour(14);
  display.printLine(std::string(1, '\0'));
  const auto& cells = display.textCells();
  EXPECT_EQ(cells[0].character, 'H');
  // Colour 20 is 16 + 4: the blink part becomes bit 0x80 and the colour 4 stays, giving 0x84. The
  // host is still told 20.
  EXPECT_EQ(cells[0].attribute, 0x84);
  EXPECT_EQ(cells[2].attribute, 14);
  EXPECT_EQ(display.readTextCell(1, 3), 32);
  // Rows are 80 cells long, so index 80 is row 2, column 1, where nothing was printed and the
  // mode's own colour 7 remains.
  EXPECT_EQ(cells[80].attribute, 7);
  EXPECT_EQ(echoed, (std::vector<std::tuple<std::string, int, bool>>{{"Hi", 20, false}, {std::string(1, '\0'), 14, true}}));
  display.clearScreen();
  // The reference taken before the clear is still in use here. Clearing fills the cells with
  // blanks in the current text colour, 14, and not in the initial 7.
  EXPECT_EQ(cells[0].character, 32);
  EXPECT_EQ(cells[0].attribute, 14);
}

// ---- Number forms ----

TEST(DisplayNumberTest, StandardNumberForm) {
  struct Case {
    double number;
    const char* text;
  };
  // Numbers that are not negative get a blank in place of the sign, and so does -0.0. The float
  // 0.1 is slightly off once widened to double, yet must print in its short form.
  for (const Case c : {Case{53, " 53"}, Case{-3, "-3"}, Case{0, " 0"}, Case{-0.0, " 0"}, Case{1, " 1"},
                       Case{32767, " 32767"}, Case{1e6, " 1000000"}, Case{2.5, " 2.5"},
                       Case{static_cast<float>(0.1f), " 0.1"}, Case{-0.75, "-0.75"}}) {
    EXPECT_EQ(Display::numberText(c.number), c.text) << c.number;
  }
}

TEST(DisplayNumberTest, HashPicture) {
  struct Case {
    double number;
    const char* text;
  };
  // The picture is three places wide and the sign uses one. Ties round to even, and the width is
  // judged after rounding: 999.5 becomes 1000, which no longer fits, so it is printed in full
  // behind a percent sign. -0.4 rounds to 0 and loses its sign.
  for (const Case c : {Case{7.4, "  7"}, Case{1234, "%1234"}, Case{-5, " -5"}, Case{-12.6, "-13"},
                       Case{-123, "%-123"}, Case{2.5, "  2"}, Case{3.5, "  4"}, Case{999.5, "%1000"},
                       Case{-0.4, "  0"}, Case{153.2, "153"}}) {
    EXPECT_EQ(Display::formattedNumberText("###", c.number), c.text) << c.number;
  }
  EXPECT_EQ(errorOf([] { Display::formattedNumberText("#.#", 1); }), 5);
}

// ---- Palette and modes ----

TEST_F(DisplayTest, PackedPalette) {
  struct Case {
    int64_t packed;
    int error;
  };
  // The packed value is first + 256 * second + 65536 * third component, each from 0 to 63. A 64 in
  // any of the three places is refused here, not wrapped. The valid case comes last, and the check
  // after the loop reads what it stored.
  for (const Case c : {Case{64, 5}, Case{64 * 256, 5}, Case{64 * 65536, 5}, Case{-1, 5},
                       Case{63 + 256 * 63 + 65536 * 63, 0}}) {
    EXPECT_EQ(errorOf([&] { display.setPaletteEntryPacked(254, c.packed); }), c.error) << c.packed;
  }
  EXPECT_EQ(display.getPaletteEntry(254), (PaletteColour{63, 63, 63}));
  display.setPaletteEntryPacked(3, 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(display.getPaletteEntry(3), (PaletteColour{1, 2, 3}));
  EXPECT_EQ(errorOf([&] { display.setPaletteEntryPacked(256, 0); }), 5);
}

TEST_F(DisplayTest, PaletteComponentsAreModulo64) {
  // Separate components wrap where the packed form gives an error: 64 becomes 0, 65 becomes 1 and
  // -1 becomes 63.
  display.setPaletteEntry(1, 64, 65, -1);
  EXPECT_EQ(display.getPaletteEntry(1), (PaletteColour{0, 1, 63}));
}

TEST_F(DisplayTest, GraphicsModeLoadsTheDefaultPaletteAndResets) {
  display.setPaletteEntry(1, 9, 9, 9);
  display.setTextColour(3);
  display.moveTextCursor(5, 5);
  display.pen().turning = true;
  display.setPixel(1, 1, 1);
  // The display is already in graphics mode, so this also shows that entering the same mode again
  // does a full reset of palette, screen, text colour, cursor and pen.
  display.enterGraphicsMode();
  struct Case {
    int index;
    PaletteColour colour;
  };
  for (const Case c : {Case{0, {0, 0, 0}}, Case{1, {0, 0, 42}}, Case{6, {42, 21, 0}}, Case{15, {63, 63, 63}},
                       Case{16, {0, 0, 0}}, Case{23, {24, 24, 24}}, Case{31, {63, 63, 63}}, Case{32, {0, 0, 63}},
                       Case{40, {63, 0, 0}}, Case{44, {63, 63, 0}}, Case{48, {0, 63, 0}}, Case{55, {0, 16, 63}},
                       Case{56, {31, 31, 63}}, Case{104, {0, 0, 28}}, Case{176, {0, 0, 16}},
                       Case{247, {11, 12, 16}}, Case{248, {0, 0, 0}}}) {
    EXPECT_EQ(display.getPaletteEntry(c.index), c.colour) << c.index;
  }
  EXPECT_EQ(display.readPixel(1, 1), 0);
  EXPECT_EQ(display.textColour(), 15);
  EXPECT_EQ(std::pair(display.cursorRow(), display.cursorColumn()), std::pair(1, 1));
  EXPECT_EQ(std::pair(int{display.pen().x}, int{display.pen().y}), std::pair(160, 100));
  EXPECT_FALSE(display.pen().turning);
}

TEST_F(DisplayTest, ClearScreenKeepsPaletteAndTextColour) {
  display.setPaletteEntry(1, 9, 9, 9);
  display.setTextColour(3);
  display.printLine("x");
  display.clearScreen();
  EXPECT_EQ(display.getPaletteEntry(1), (PaletteColour{9, 9, 9}));
  EXPECT_EQ(display.textColour(), 3);
  EXPECT_EQ(countColour(0), 64000);
  EXPECT_EQ(std::pair(display.cursorRow(), display.cursorColumn()), std::pair(1, 1));
}

// ---- Trace ----

void write(Display& display) {
  display.setTextColour(10);
  display.moveTextCursor(12, 12);
  display.printText("Welcome to level");
  display.printNumber(5);
  display.printNumberFormatted("###", 7.4);
  display.printLine("\xC4");
  display.enterTextMode();
  // Already in text mode, so this repeat adds no second event.
  display.enterTextMode();
  display.enterGraphicsMode();
}

TEST(DisplayTraceTest, EachPrintIsOneEventWithTheCursorBeforeIt) {
  const TemporaryDirectory work("frostopia2-display-test-");
  const auto path = work.path() / "frostopia_display_trace.jsonl";
  {
    VirtualTime now = 0;
    Trace trace(now);
    // Opened before the display enters graphics mode, so that change becomes the first line. The
    // block around it ends the trace before the file is read.
    ASSERT_TRUE(trace.open(traceInto(path)));
    Display display(trace);
    display.enterGraphicsMode();
    write(display);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The clock does not move, so t stays 0. The first text has 16 characters, which puts the next
  // print at column 12 + 16 = 28. The plain number carries a blank on both sides, and both number
  // prints end their line, as the rows 13 and 14 show.
  const std::vector<std::string> expected = {
      R"({"ev":"mode","t":0.000000,"mode":"graphics"})",
      R"({"ev":"print","t":0.000000,"row":12,"col":12,"colour":10,"text":"Welcome to level"})",
      R"({"ev":"print","t":0.000000,"row":12,"col":28,"colour":10,"text":" 5 "})",
      R"({"ev":"print","t":0.000000,"row":13,"col":1,"colour":10,"text":"  7"})",
      R"({"ev":"print","t":0.000000,"row":14,"col":1,"colour":10,"text":"─"})",
      R"({"ev":"mode","t":0.000000,"mode":"text"})",
      R"({"ev":"mode","t":0.000000,"mode":"graphics"})",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
