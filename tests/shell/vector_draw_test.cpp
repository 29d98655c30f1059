/*
 * Feeds drawing command strings to a real display and compares the lit pixels, or the pen state,
 * with worked values. Every test gets its own display, already in graphics mode. Within a test the
 * pen's position and turn carry over from one string to the next, until a move, a turn command or
 * clearScreen() changes them. Lit means any colour but 0, so the pixel sets check where something
 * was drawn, not in which colour.
 */
#include "platform/vector_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/trace.h"
#include "shell/menu_penguins.h"

namespace {

using Pixel = std::pair<int, int>;

class VectorDrawTest : public ::testing::Test {
 protected:
  VectorDrawTest() { display.enterGraphicsMode(); }

  std::set<Pixel> litPixels() const {
    std::set<Pixel> lit;
    for (int y = 0; y < Display::kHeight; ++y)
      for (int x = 0; x < Display::kWidth; ++x)
        if (display.readPixel(x, y) != 0) lit.insert({x, y});
    return lit;
  }

  static std::set<Pixel> segment(int x1, int y1, int x2, int y2) {
    std::set<Pixel> pixels;
    // One step per pixel along the longer side: (50,50) to (52,48) takes two steps and gives
    // (50,50), (51,49), (52,48). A single point has zero steps, hence the guard on the divisor.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i)
      pixels.insert({x1 + (x2 - x1) * i / std::max(steps, 1), y1 + (y2 - y1) * i / std::max(steps, 1)});
    return pixels;
  }

  // Members are built in the order declared: trace needs now, and display needs trace.
  VirtualTime now = 0;
  Trace trace{now};
  Display display{trace};
};

TEST_F(VectorDrawTest, DrawsTheWorkedExampleLines) {
  struct Case {
    std::string commands;
    std::vector<std::set<Pixel>> lines;
  };
  // A letter without a number moves one pixel, so RRR from 50 ends at 53. B moves without drawing,
  // and TA180 turns R to the left, from 160 to 150.
  const std::vector<Case> cases = {
      {"C3BM10,10R5D5", {segment(10, 10, 15, 10), segment(15, 10, 15, 15)}},
      {"C3BM10,10TA0R5", {segment(10, 10, 15, 10)}},
      {"c3 bm 10 , 10 r 5 d 5", {segment(10, 10, 15, 10), segment(15, 10, 15, 15)}},
      {"C3BM160,100TA180R10", {segment(150, 100, 160, 100)}},
      {"C3BM50,50RRR", {segment(50, 50, 53, 50)}},
      {"C3BM50,50E2G2", {segment(50, 50, 52, 48)}},
      {"C3BM50,50BR5D1", {segment(55, 50, 55, 51)}},
      {"C3BM50,50M60,50", {segment(50, 50, 60, 50)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    // Removes the pixels and the turn left by the case before.
    display.clearScreen();
    drawVectorString(display, c.commands);
    std::set<Pixel> expected;
    for (const auto& line : c.lines) expected.insert(line.begin(), line.end());
    EXPECT_EQ(litPixels(), expected);
  }
}

TEST_F(VectorDrawTest, RotatedMovesCarryTheirFractions) {
  drawVectorString(display, "BM100,100TA90");
  // Read as 256ths, every R1 takes 213 off y: 99 + 171/256, then 98 + 214/256, then 98 + 1/256.
  // That is 0.83203125 a step, so losing the fraction between strings would show at the second
  // one.
  const std::vector<std::pair<int, int>> yAndFraction = {{99, 171}, {98, 214}, {98, 1}};
  for (const auto& [y, fraction] : yAndFraction) {
    drawVectorString(display, "R1");
    EXPECT_EQ(display.pen().x, 100);
    EXPECT_EQ(display.pen().y, y);
    EXPECT_EQ(display.pen().fracY, fraction);
  }
}

TEST_F(VectorDrawTest, TurnCoefficientsAreSinglePrecision) {
  drawVectorString(display, "TA90");
  EXPECT_EQ(display.pen().p, -0.83203125f);
  EXPECT_EQ(display.pen().q, static_cast<float>(1.0 / 0.83203125));
  EXPECT_LT(std::abs(display.pen().c), 1e-7f);

  drawVectorString(display, "TA-90");
  const PenState minus = display.pen();
  // -90 and 270 are the same direction and must give exactly equal values, not just close ones.
  drawVectorString(display, "TA270");
  EXPECT_EQ(display.pen().c, minus.c);
  EXPECT_EQ(display.pen().p, minus.p);
  EXPECT_EQ(display.pen().q, minus.q);
}

TEST_F(VectorDrawTest, ColourIsTakenModulo256) {
  // 300 - 256 = 44, and R0 still sets the one pixel under the pen.
  drawVectorString(display, "C300BM5,5R0");
  EXPECT_EQ(display.readPixel(5, 5), 44);
}

TEST_F(VectorDrawTest, ClearScreenEndsTheTurn) {
  drawVectorString(display, "TA90");
  display.clearScreen();
  // With the turn still in force, R5 would run up the screen instead of to the right.
  drawVectorString(display, "C3BM10,10R5");
  EXPECT_EQ(litPixels(), segment(10, 10, 15, 10));
}

TEST_F(VectorDrawTest, MisuseIsIllegalFunctionCall) {
  for (const std::string commands : {"TA361", "TA-361", "TA", "C", "T5", "M10", "BM10;10", "X",
                                     "R99999", "BM10,10N5"}) {
    SCOPED_TRACE(commands);
    try {
      // ADD_FAILURE does not throw, so a string that is accepted is reported and the loop goes on
      // to the next.
      drawVectorString(display, commands);
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number, error::kIllegalFunctionCall);
    }
  }
}

TEST_F(VectorDrawTest, ErasingThePenguinLeavesNothingAtEveryAngle) {
  for (int angle = 0; angle <= 360; angle += 20) {
    SCOPED_TRACE(angle);
    // Both strings start from the same place and angle, so the erasing strokes retrace the drawn
    // ones. Each angle relies on the one before having left the screen empty.
    const std::string place = "BM20,100TA" + std::to_string(angle);
    drawVectorString(display, place + kMenuPenguinDraw);
    EXPECT_FALSE(litPixels().empty());
    drawVectorString(display, place + kMenuPenguinErase);
    EXPECT_TRUE(litPixels().empty());
  }
}

}  // namespace
