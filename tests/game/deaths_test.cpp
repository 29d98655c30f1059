#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_loop_harness.h"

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

}  // namespace
