// The scenery of the shipped levels is only looked at: the committed play
// script of a level plays frame for frame the same with it cleared away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_loop_harness.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// Icicles, pines, crystals, pillars and snowmen (tile codes 1, 6, 7, 8, 14).
std::string withoutScenery(std::string level) {
  // A character is its tile code plus 49, so code 14 is '?'. One character replaces one, which
  // keeps row lengths and line ends as they were.
  std::replace_if(level.begin(), level.end(), [](char c) { return std::string("2789?").find(c) != std::string::npos; },
                  '.');
  return level;
}

// Plays one level text in a harness of its own, always from the same start state for that level,
// so two calls with one script differ only in the text.
LoopRun play(const std::string& name, const std::string& levelText, int level, const std::string& script) {
  GameLoopHarness harness(name);
  std::ofstream(harness.dir() / "test.lev", std::ios::binary) << levelText;
  const GameState start{280, -100, 647, 0, 0, static_cast<double>(level - 1)};
  return harness.run(start, 1, script);
}

class LevelScenery : public ::testing::TestWithParam<int> {};

TEST_P(LevelScenery, FirstFrostPlaysTheSameWithoutItsScenery) {
  const int level = GetParam();
  const std::string shipped = fileText(fs::path(FROSTOPIA_GAME_DIR) / "firstfr.lev");
  // If the file had no scenery, the two runs would play the same text and the test would prove
  // nothing.
  ASSERT_NE(withoutScenery(shipped), shipped);
  const std::string script =
      fileText(fs::path(FROSTOPIA_SOURCE_DIR) / "tests/level/plays" / ("firstfr-" + std::to_string(level) + ".play"));

  const LoopRun dressed = play("scenery-dressed", shipped, level, script);
  const LoopRun bare = play("scenery-bare", withoutScenery(shipped), level, script);

  EXPECT_EQ(dressed.cause, bare.cause);
  EXPECT_EQ(dressed.printed, bare.printed);
  // The loop indexes both lists with one i, so their lengths must agree first.
  ASSERT_EQ(dressed.frames.size(), bare.frames.size());
  for (size_t i = 0; i < dressed.frames.size(); ++i) {
    const FrameEvent &a = dressed.frames[i], &b = bare.frames[i];
    // Compared exactly, with no tolerance; the assertion ends the test at the first frame where
    // the runs part.
    ASSERT_TRUE(a.playerX == b.playerX && a.playerY == b.playerY && a.scrollColumn == b.scrollColumn &&
                a.speedX == b.speedX && a.speedY == b.speedY && a.levelNumber == b.levelNumber)
        << "frame " << a.n;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelScenery, ::testing::Values(1, 2, 3, 4));

}  // namespace
