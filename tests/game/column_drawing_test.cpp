/*
 * Checks how drawMapColumn turns one level column into pixels, enemy slots and beam slots, and how
 * redrawView picks a view and draws its columns. A cell's code is its character minus 49, so '1'
 * is 0; the code selects a tile image, the empty-cell pattern or nothing. The last argument of
 * drawMapColumn turns spawning on, and then start cells and emitters also fill the program's slot
 * tables. The tests set up cells, draw, and look at the screen and the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/column_drawing.h"
#include "platform/game_error.h"
#include "game/program.h"
#include "support/test_host.h"
#include "shell/shell_screens.h"

namespace {

// This colour is neither a tile colour (100 to 114) nor one of the pattern's 0, 32 and 33, so an
// undrawn cell cannot pass for a drawn one.
constexpr int kBackground = 77;
int tileColour(int code) { return 100 + code; }

// A program whose tile images are plain squares of colour 100 + code, on a
// graphics screen filled with colour 77.
class LevelColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<Program>(test.machine, shellScreens());
    display().enterGraphicsMode();
    for (int code = 0; code < 15; ++code) {
      display().fillBox(0, 0, 19, 19, tileColour(code));
      display().captureBlock(0, 0, 19, 19, program->sprites.tileImages[code], 0);
    }
    // The tile images were captured from the screen itself, so the last square must be painted
    // over before a test starts.
    display().fillBox(0, 0, 319, 199, kBackground);
  }
  Display& display() { return test.machine.display; }
  int pixel(int x, int y) { return display().readPixel(x, y); }
  // Column c of rows 1 to 10 from a ten-character string (row 1 first).
  void setColumn(int c, const std::string& cells) {
    // The cast keeps characters above 127 positive; char(255) must arrive as 255, not as -1.
    for (int r = 1; r <= 10; ++r) program->levelStore.setCell(r, c, static_cast<unsigned char>(cells[r - 1]));
  }
  bool cellIsPlain(int x, int y, int colour) {
    for (int dy = 0; dy < 20; ++dy)
      for (int dx = 0; dx < 20; ++dx)
        if (pixel(x + dx, y + dy) != colour) return false;
    return true;
  }
  // The empty-cell pattern: black, upright lines at 0 and 10 in colour 33
  // with shadows at 1 and 11 in colour 32, slanting lines between.
  bool cellIsEmptyPattern(int x, int y) {
    return pixel(x + 15, y + 3) == 0 && pixel(x + 5, y + 17) == 0 && pixel(x, y + 15) == 33 &&
           pixel(x + 1, y + 15) == 32 && pixel(x + 10, y + 3) == 33 && pixel(x + 11, y + 3) == 32 &&
           pixel(x + 4, y + 2) == 33 && pixel(x + 4, y + 3) == 32;
  }

  // The program is built on this machine, so the machine is declared first and outlives it.
  TestMachine test;
  std::unique_ptr<Program> program;
};

TEST_F(LevelColumnTest, TilesShowTheirImagesAndHighCodesStayUndrawn) {
  // The codes are 0 to 4, then 100 and 206, then 9, 13 and 14. Codes from 100 up leave the screen
  // as it was, which is what -1 stands for in the table below.
  setColumn(3, std::string("12345") + char(49 + 100) + char(255) + ":>?");
  drawMapColumn(*program, 3, 100, 1);
  const int shown[] = {0, 1, 2, 3, 4, -1, -1, 9, 13, 14};
  for (int r = 1; r <= 10; ++r) {
    const int y = 20 * (r - 1);
    if (shown[r - 1] < 0) {
      EXPECT_TRUE(cellIsPlain(100, y, kBackground)) << "row " << r;
    } else {
      EXPECT_TRUE(cellIsPlain(100, y, tileColour(shown[r - 1]))) << "row " << r;
    }
  }
}

TEST_F(LevelColumnTest, EmptyCellsShowThePatternAndReachIntoTheNextColumn) {
  setColumn(1, " .0/ .0/ .");  // codes -17, -3, -1, -2
  drawMapColumn(*program, 1, 0, 1);
  for (int r = 1; r <= 10; ++r) EXPECT_TRUE(cellIsEmptyPattern(0, 20 * (r - 1))) << "row " << r;
  // Lines end one pixel past the cell's right edge; the cell below covers
  // the overhang at the bottom.
  EXPECT_EQ(pixel(20, 10), 33);
  EXPECT_EQ(pixel(20, 11), 32);
  EXPECT_EQ(pixel(21, 10), kBackground);
}

TEST_F(LevelColumnTest, PatternLinesAreClippedAtTheRightAndBottomEdges) {
  setColumn(646, "..........");
  // x 300 is the last cell of the screen. The pattern's overhang would fall on x 320, which in a
  // row-by-row frame buffer is x 0 of the next row.
  drawMapColumn(*program, 646, 300, 0);
  for (int r = 1; r <= 10; ++r) EXPECT_TRUE(cellIsEmptyPattern(300, 20 * (r - 1)));
  // Nothing wraps round to the left edge.
  for (int y = 0; y < 200; ++y) EXPECT_EQ(pixel(0, y), kBackground) << y;
}

TEST_F(LevelColumnTest, CodesWithoutImagesShowAsEmptyCells) {
  // 15 and 99 are the two ends of the range of codes that have no image but still show the
  // pattern.
  setColumn(2, std::string(1, char(49 + 15)) + char(49 + 99) + "@AZz....");
  drawMapColumn(*program, 2, 40, 1);
  for (int r = 1; r <= 10; ++r) EXPECT_TRUE(cellIsEmptyPattern(40, 20 * (r - 1))) << "row " << r;
}

TEST_F(LevelColumnTest, EnemyColumnWithSpawningFillsTheSlotsInOrder) {
  setColumn(10, "5555555555");
  drawMapColumn(*program, 10, 60, 1);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_TRUE(cellIsPlain(60, 20 * (r - 1), tileColour(4)));
    const EnemySlot& slot = program->enemies.slot(r);
    EXPECT_EQ(double(slot.state), -1);
    EXPECT_EQ(double(slot.x), 60);
    EXPECT_EQ(double(slot.y), 20 * (r - 1));
    EXPECT_EQ(double(slot.vx), 0);
    EXPECT_EQ(double(slot.vy), 0);
  }
  // The eleventh enemy start in the view finds no free slot.
  setColumn(11, "....5.....");
  drawMapColumn(*program, 11, 80, 1);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(double(program->enemies.slot(r).x), 60);
    EXPECT_EQ(double(program->enemies.slot(r).y), 20 * (r - 1));
  }
  EXPECT_TRUE(cellIsPlain(80, 80, tileColour(4)));
}

TEST_F(LevelColumnTest, EnemyTakesTheLowestFreeSlot) {
  program->enemies.slot(1).state = 5;
  program->enemies.slot(3).state = -1;
  // A slot is free when its state is 0. With 1 and 3 taken, the start in row 3 (y 40) goes to slot
  // 2 and the one in row 8 (y 140) to slot 4.
  setColumn(4, "..5....5..");
  drawMapColumn(*program, 4, 20, 1);
  EXPECT_EQ(double(program->enemies.slot(2).y), 40);
  EXPECT_EQ(double(program->enemies.slot(4).y), 140);
  EXPECT_EQ(double(program->enemies.slot(2).state), -1);
  EXPECT_EQ(double(program->enemies.slot(5).state), 0);
}

TEST_F(LevelColumnTest, RedrawWithoutSpawningShowsStartCellsEmitterAndBoosterAsEmpty) {
  // Without spawning, codes 4, 10 and 11 turn into empty cells, but ':' (code 9) keeps its image.
  // No enemy or beam is recorded.
  setColumn(5, "5;<:5.....");
  drawMapColumn(*program, 5, 120, 0);
  EXPECT_TRUE(cellIsEmptyPattern(120, 0));
  EXPECT_TRUE(cellIsEmptyPattern(120, 20));
  EXPECT_TRUE(cellIsEmptyPattern(120, 40));
  EXPECT_TRUE(cellIsPlain(120, 60, tileColour(9)));
  EXPECT_TRUE(cellIsEmptyPattern(120, 80));
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(double(program->enemies.slot(i).state), 0);
    EXPECT_EQ(program->objects.slot(i).ends, 0);
  }
}

TEST_F(LevelColumnTest, BoosterAndUpperEmitterShowTheirImagesWhenSpawning) {
  setColumn(5, ".;<.......");
  drawMapColumn(*program, 5, 120, 1);
  EXPECT_TRUE(cellIsPlain(120, 20, tileColour(10)));
  EXPECT_TRUE(cellIsPlain(120, 40, tileColour(11)));
}

TEST_F(LevelColumnTest, EmittersInOneColumnMakeOneCompleteBeam) {
  setColumn(7, ".;.....:..");
  drawMapColumn(*program, 7, 140, 1);
  // The upper emitter in row 2 gives top 20 + 15 = 35, the lower one in row 8 gives bottom 140 + 4
  // = 144, and x is the cell's middle, 140 + 10. An upper end alone leaves `ends` at 1; both
  // together make 3.
  const BeamSlot& beam = program->objects.slot(1);
  EXPECT_EQ(beam.ends, 3);
  EXPECT_EQ(beam.x, 150);
  EXPECT_EQ(beam.top, 35);
  EXPECT_EQ(beam.bottom, 144);
  EXPECT_EQ(program->objects.slot(2).ends, 0);
}

TEST_F(LevelColumnTest, EndsArePairedInTheOrderTheyAreMet) {
  // The lower end opens slot 1. The upper end in column 8 completes that beam even though it
  // stands in another column, and moves x to 160 + 10. Column 9 finds no half-finished beam and
  // opens slot 2.
  setColumn(7, ".......:..");  // a lower end first
  setColumn(8, ".;........");  // then an upper end in the next column
  setColumn(9, ".;........");
  drawMapColumn(*program, 7, 140, 1);
  drawMapColumn(*program, 8, 160, 1);
  drawMapColumn(*program, 9, 180, 1);
  EXPECT_EQ(program->objects.slot(1).ends, 3);
  EXPECT_EQ(program->objects.slot(1).x, 170);  // the later end's x
  EXPECT_EQ(program->objects.slot(1).top, 35);
  EXPECT_EQ(program->objects.slot(1).bottom, 144);
  EXPECT_EQ(program->objects.slot(2).ends, 1);
  EXPECT_EQ(program->objects.slot(2).x, 190);
}

TEST_F(LevelColumnTest, FullObjectTableLeavesFurtherEmittersUnrecorded) {
  // With 3 in `ends` each beam is complete, so no slot is free and none is waiting for its other
  // end.
  for (int i = 1; i <= 10; ++i) program->objects.slot(i) = BeamSlot{int16_t(i), int16_t(i), int16_t(i), 3};
  setColumn(7, ".;.....:..");
  drawMapColumn(*program, 7, 140, 1);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(program->objects.slot(i).ends, 3);
    EXPECT_EQ(program->objects.slot(i).x, i);
  }
  EXPECT_TRUE(cellIsPlain(140, 20, tileColour(10)));
}

TEST_F(LevelColumnTest, ColumnOutsideTheRowIsError5) {
  for (double column : {0.0, 647.0, -3.0}) {
    try {
      drawMapColumn(*program, column, 0, 1);
      FAIL() << column;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number, 5);
    }
  }
}

struct ViewCase {
  double wanted;
  double view;
};

class LevelRedrawViewTest : public LevelColumnTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(LevelRedrawViewTest, SnapsToAViewPositionAndDrawsItsColumns) {
  // An enemy start in every column, each in its own row pattern, shows which
  // columns were drawn where.
  for (int c = 1; c <= 646; ++c) program->levelStore.setCell(1 + c % 10, c, '5');
  Single wanted = GetParam().wanted;
  // The snapped value is returned and also written back into `wanted`.
  const Single view = redrawView(*program, wanted);
  EXPECT_EQ(double(view), GetParam().view);
  EXPECT_EQ(double(wanted), GetParam().view);
  // Columns view - 16 .. view - 7 fill the ten slots, left to right.
  for (int i = 1; i <= 10; ++i) {
    const int column = static_cast<int>(GetParam().view) - 17 + i;
    EXPECT_EQ(double(program->enemies.slot(i).x), 20 * (i - 1));
    EXPECT_EQ(double(program->enemies.slot(i).y), 20 * (column % 10));
  }
}

// The result is the first of 17, 31, 45 and so on up to 647 that is not below the wanted value:
// 31.5 gives 45 and 634 gives 647. Values beyond either end, infinities included, go to the
// nearest end, and NaN goes to 17.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRedrawViewTest,
    ::testing::Values(ViewCase{20, 31}, ViewCase{31, 31}, ViewCase{17, 17}, ViewCase{647, 647},
                      ViewCase{700, 647}, ViewCase{0, 17}, ViewCase{-5, 17}, ViewCase{633, 633},
                      ViewCase{634, 647}, ViewCase{30.5, 31}, ViewCase{31.5, 45}, ViewCase{44.6, 45},
                      ViewCase{std::nan(""), 17}, ViewCase{1e30, 647}, ViewCase{-1e30, 17},
                      ViewCase{std::numeric_limits<double>::infinity(), 647},
                      ViewCase{-std::numeric_limits<double>::infinity(), 17}));

}  // namespace
