#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

// Into the game through the shell: Esc skips the intro, Enter on "new game",
// Enter on the first episode ("Test Run": goal.lev, a floor with the goal at
// column 40).
const std::string kNewGame = "0.5 tap Esc\n8 tap Enter\n14 tap Enter\n";

TEST(GameEndToEnd, NewGameGreetsLevelOneAndEndsAtTheGoal) {
  const ScopedGameDir dir("e2e-goal", "game");
  const GameRun run = runGame(dir.path, kNewGame + "40 tap a\n60 quit\n");
  EXPECT_EQ(run.status, 0);
  const size_t enter = run.indexOf("game", "\"enter\"");
  ASSERT_LT(enter, run.trace.size());
  const size_t welcome = run.indexOf("print", "\"Welcome to level\"", enter);
  ASSERT_LT(welcome + 1, run.trace.size());
  EXPECT_EQ(traceField(run.trace[welcome + 1], "text"), "\" 1 \"");
  const size_t first = run.indexOf("frame", "\"n\":1,", enter);
  ASSERT_LT(first, run.trace.size());
  const std::string& f = run.trace[first];
  EXPECT_EQ(traceField(f, "playerX"), "2");
  EXPECT_EQ(traceField(f, "playerY"), "-99.89");
  EXPECT_EQ(traceField(f, "scrollColumn"), "17");
  EXPECT_EQ(traceField(f, "speedX"), "0.02");
  EXPECT_EQ(traceField(f, "speedY"), "0.11");
  EXPECT_EQ(traceField(f, "levelNumber"), "1");
  const size_t exit = run.indexOf("game", "\"exit\"", enter);
  ASSERT_LT(exit, run.trace.size());
  EXPECT_EQ(traceField(run.trace[exit], "cause"), "\"goal\"");
  // Back in the main menu: its banner is written again.
  EXPECT_LT(run.indexOf("print", "\"row\":23", exit), run.trace.size());
}

TEST(GameEndToEnd, EscFadesToBlackAndReturnsToTheMenu) {
  const ScopedGameDir dir("e2e-esc", "game");
  const fs::path shot = dir.path / "after-esc.png";
  const GameRun run =
      runGame(dir.path, kNewGame + "18 tap Esc\n19.5 shot after-esc.png\n25 quit\n");
  const size_t exit = run.indexOf("game", "\"exit\"");
  ASSERT_LT(exit, run.trace.size());
  EXPECT_EQ(traceField(run.trace[exit], "cause"), "\"esc\"");
  EXPECT_LT(run.indexOf("print", "\"row\":23", exit), run.trace.size());
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
