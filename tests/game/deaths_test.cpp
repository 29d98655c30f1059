#include <gtest/gtest.h>

#include <algorithm>

#include "game/deaths.h"
#include "game/game_loop_harness.h"
#include "game/hero_sprite.h"
#include "game/screen_cut.h"
#include "support/test_host.h"

namespace {

LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

bool paletteIs(const LoopRun& run, int level) {
  return std::all_of(run.palette.begin(), run.palette.end(), [&](const PaletteColour& c) {
    return c.red == level && c.green == level && c.blue == level;
  });
}

struct EndingCase {
  const char* name;
  GameState state;
  LevelText level;
  std::string script;
  std::string cause;
  size_t frames;     // that ran to their end
  int paletteLevel;  // every entry at the end
};

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, RunsItsSequenceAndReturns) {
  const EndingCase& c = GetParam();
  GameLoopHarness game(c.name);
  game.writeLevels({c.level});
  const LoopRun run = game.run(c.state, 1, c.script + "20 quit\n");
  EXPECT_EQ(run.cause, c.cause);
  EXPECT_EQ(run.frames.size(), c.frames);
  EXPECT_TRUE(paletteIs(run, c.paletteLevel));
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, Ending,
    ::testing::Values(
        // Already below y 134: dies in the first frame, before any key.
        EndingCase{"fall", standingAt(40, 135), LevelText(), "0 press Esc\n", "fall", 0, 63},
        EndingCase{"esc", standingAt(40), floorLevel(), "0 press Esc\n", "esc", 0, 0},
        // Deadly tile and goal in front at body height: met by the check of frame 5.
        EndingCase{"deadly", standingAt(40), floorLevel().set(4, 6, '='), "", "deadly", 4, 63},
        EndingCase{"goal", standingAt(40), floorLevel().set(4, 6, '>'), "3 press a\n", "goal", 4,
                   0},
        // A deadly tile under the feet only does not kill; falling into it does.
        EndingCase{"deadlyfeet", standingAt(40), LevelText().fill(3, 4, 8, '='), "", "deadly", 20,
                   63}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Deaths, SinkingPlaysFallingTonePairs) {
  GameLoopHarness game("sinking");
  game.writeLevels({LevelText()});
  const LoopRun run = game.run(standingAt(40, 135), 1, "20 quit\n");
  ASSERT_EQ(run.sounds.size(), 64u);
  EXPECT_EQ(run.sounds[0].hz, 360);
  EXPECT_EQ(run.sounds[1].hz, 3150);
  EXPECT_EQ(run.sounds[62].hz, 50);
  EXPECT_EQ(run.sounds[63].hz, 50);
}

TEST(Deaths, FlickerPlaysAHundredLowTones) {
  GameLoopHarness game("flicker");
  game.writeLevels({floorLevel().set(4, 6, '=')});
  const LoopRun run = game.run(standingAt(40), 1, "20 quit\n");
  ASSERT_EQ(run.sounds.size(), 100u);
  for (size_t i = 0; i < run.sounds.size(); ++i) {
    EXPECT_GE(run.sounds[i].hz, 37);
    EXPECT_LE(run.sounds[i].hz, 137 - static_cast<int>(i));
  }
}

TEST(Deaths, WithoutSoundTheAnimationsAreSilent) {
  for (const char* tile : {"=", "."}) {
    GameLoopHarness game("silent", 1);
    game.writeLevels({floorLevel().set(4, 6, tile[0])});
    const LoopRun run = game.run(standingAt(40, tile[0] == '.' ? 135 : 83), 1, "20 quit\n");
    EXPECT_EQ(run.cause, tile[0] == '.' ? "fall" : "deadly");
    EXPECT_TRUE(run.sounds.empty());
  }
}

// A hero low enough that its backdrop and image would reach below row 199
// is cut at the bottom edge in the frame that ends in the fall.
TEST(Deaths, HeroCutAtTheBottomEdge) {
  for (double y : {141.0, 150.0, 170.5, 199.4}) {
    GameLoopHarness game("bottomcut");
    game.writeLevels({LevelText()});
    const LoopRun run = game.run(standingAt(280, y), 1, "20 quit\n");
    EXPECT_EQ(run.cause, "fall") << y;
  }
}

struct FlickerCase {
  const char* name;
  GameEnd end;
  bool imageFirst;  // the image's two draws before the tone's
  double soundMode;
  double playerY;
};

class Flicker : public ::testing::TestWithParam<FlickerCase> {};

// The flicker on a black screen, undone by a replay of the same random draws:
// per step the tone's draw (only with sound) and the image's y then x draw in
// the cause's order, the image cell chosen by playerY (1000 for -2) and drawn
// at the row for y'. Any other order or choice leaves hero pixels behind.
TEST_P(Flicker, DrawsItsRandomNumbersInTheCausesOrder) {
  const FlickerCase& c = GetParam();
  GameLoopHarness game(c.name, c.soundMode);
  GameState state{100, c.playerY, 17, 0, 0, 1};
  GameSession session(game.program(), state);
  finishGame(session, c.end);

  TestMachine replay;
  Display& display = game.machine().display;
  const BlockStore& images = game.program().sprites.heroImages;
  const auto tone = [&] {
    if (c.soundMode == 3) replay.machine.randomReal();
  };
  const auto image = [&] {
    const Single y = replay.machine.randomReal() * 5 + c.playerY;
    const Single x = replay.machine.randomReal() * 5 + 100;
    display.putBlock(pixel(x), pixel(heroDrawnY(y)), images, heroImageCell(c.playerY),
                     PutAction::Xor);
  };
  for (int k = 100; k >= 1; --k) {
    if (c.imageFirst) {
      image();
      tone();
    } else {
      tone();
      image();
    }
  }
  int left = 0;
  for (int y = 0; y < Display::kHeight; ++y)
    for (int x = 0; x < Display::kWidth; ++x) left += display.readPixel(x, y) != 0;
  EXPECT_EQ(left, 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, Flicker,
                         ::testing::Values(FlickerCase{"deadly", GameEnd::Deadly, false, 3, 50},
                                           FlickerCase{"beam", GameEnd::Beam, false, 3, 50},
                                           FlickerCase{"enemy", GameEnd::Enemy, true, 3, 50},
                                           FlickerCase{"silent", GameEnd::Enemy, true, 1, 50},
                                           FlickerCase{"abovetop", GameEnd::Deadly, false, 3, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the 224 copies moves the strip from the row above the hero to row
// 198 one pixel down: the rows from playerY on end as copies of the row
// above; the strip is 41 pixels wide, cut at the right edge.
TEST(Deaths, SinkingRepeatsTheRowAboveTheHeroDownward) {
  for (double playerX : {100.0, 290.0}) {
    GameLoopHarness game("sinkstrip");
    Display& display = game.machine().display;
    const auto pattern = [](int x, int y) { return (x * 7 + y * 13) % 250; };
    for (int y = 0; y < Display::kHeight; ++y)
      for (int x = 0; x < Display::kWidth; ++x) display.setPixel(x, y, pattern(x, y));
    GameState state{playerX, 135, 17, 0, 0, 1};
    GameSession session(game.program(), state);
    finishGame(session, GameEnd::Fall);
    const int left = static_cast<int>(playerX), right = std::min(left + 40, 319);
    int wrong = 0;
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) {
        const bool inStrip = x >= left && x <= right && y >= 135;
        wrong += display.readPixel(x, y) != (inStrip ? pattern(x, 134) : pattern(x, y));
      }
    }
    EXPECT_EQ(wrong, 0) << playerX;
  }
}

}  // namespace

// Falling past the end of level 1 into level 2, whose floor starts higher:
// the check of frame 5 finds the wall behind the hero and puts it at x -38,
// and the fall in that frame sinks the hero from beyond the left edge.
TEST(Deaths, FallAtTheLeftEdgeAfterALevelChangeEndsInItsFade) {
  GameLoopHarness game("leftedge");
  LevelText higher;
  for (int row = 5; row <= 9; ++row) higher.fill(1, 646, row, '1');
  game.writeLevels({LevelText(), higher});
  const LoopRun run = game.run(GameState{279, 117, 647, 1, 4, 1}, 1, "20 quit\n");
  EXPECT_EQ(run.error, 0);
  EXPECT_EQ(run.cause, "fall");
  ASSERT_EQ(run.frames.size(), 4u);
  EXPECT_EQ(run.frame(4).levelNumber, 2);
  EXPECT_TRUE(paletteIs(run, 63));
}

struct CutCase {
  const char* name;
  int x, y;          // where the 10 x 10 block is put
  int left, top;     // the screen corner of what shows
  int right, bottom;
};

class CutAtEdge : public ::testing::TestWithParam<CutCase> {};

// A block half off the screen on any side draws its part on the screen, and
// that part only.
TEST_P(CutAtEdge, DrawsThePartOnTheScreen) {
  const CutCase& c = GetParam();
  TestMachine test;
  Display& display = test.machine.display;
  display.enterGraphicsMode();
  display.fillBox(0, 0, 9, 9, 42);
  BlockStore store(40, 4);
  display.captureBlock(0, 0, 9, 9, store, 0);
  display.fillBox(0, 0, 319, 199, 0);
  putBlockCut(display, c.x, c.y, store, 0, PutAction::Copy);
  int painted = 0, outside = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      const bool paint = display.readPixel(x, y) == 42;
      painted += paint && inside;
      outside += paint && !inside;
    }
  }
  EXPECT_EQ(painted, (c.right - c.left + 1) * (c.bottom - c.top + 1));
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, CutAtEdge,
    ::testing::Values(CutCase{"left", -4, 50, 0, 50, 5, 59}, CutCase{"top", 50, -7, 50, 0, 59, 2},
                      CutCase{"right", 315, 50, 315, 50, 319, 59},
                      CutCase{"bottom", 50, 195, 50, 195, 59, 199},
                      CutCase{"topleft", -9, -9, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });
