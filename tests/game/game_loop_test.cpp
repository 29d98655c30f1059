#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_loop_harness.h"

namespace {

// Every level of these tests stands on a floor of walls in row 8.
LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

TEST(GameLoop, NewGameScrollsIntoLevelOneAndGreetsIt) {
  GameLoopHarness game("newgame");
  game.writeLevels({floorLevel().set(2, 3, '2')});
  const LoopRun run = game.run(GameState::newGame(), 1, "1.5 shot /tmp/game-greeting.png\n1.5 quit\n");
  ASSERT_GE(run.frames.size(), 2u);
  const FrameEvent& first = run.frame(1);
  EXPECT_EQ(first.scrollColumn, 17.0f);
  EXPECT_EQ(first.levelNumber, 1.0f);
  EXPECT_EQ(first.playerX, 2.0f);
  EXPECT_EQ(first.speedX, 0.02f);
  EXPECT_EQ(first.playerY, static_cast<float>(-100 + double(0.11f)));
  const std::vector<std::string> greeting = {"Welcome to level", " 1 "};
  EXPECT_NE(std::search(run.printed.begin(), run.printed.end(), greeting.begin(), greeting.end()),
            run.printed.end());
  EXPECT_FALSE(run.sounds.empty());  // the greeting tune
  Display& display = game.machine().display;
  EXPECT_EQ(display.readTextCell(12, 12), 'W');
  EXPECT_EQ(display.readPixel(30, 50), tileColour(1));   // column 2, row 3 at x 20
  EXPECT_EQ(display.readPixel(250, 150), tileColour(0));  // the floor
}

}  // namespace
