#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_loop_harness.h"

namespace {

// Every level of these tests stands on a floor of walls in row 8.
LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

TEST(GameLoop, NewGameScrollsIntoLevelOneAndGreetsIt) {
  GameLoopHarness game("newgame");
  game.writeLevels({floorLevel().set(2, 3, '2')});
  const LoopRun run =
      game.run(GameState::newGame(), 1, "1.5 shot game-greeting.png\n1.5 quit\n");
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
  EXPECT_EQ(display.readPixel(30, 50), tileColour(1));    // column 2, row 3 at x 20
  EXPECT_EQ(display.readPixel(250, 150), tileColour(0));  // the floor
}

}  // namespace

namespace {

TEST(GameLoop, LevelFileRunningOutContinuesWithItsLastLevel) {
  for (int levels : {1, 2}) {
    GameLoopHarness game("runout");
    std::vector<LevelText> file(static_cast<size_t>(levels), floorLevel());
    file.back().set(2, 3, '2');  // marks the last level
    game.writeLevels(file);
    const LoopRun run = game.run(GameState{280, 83, 647, 0, 0, 1}, 1, "1.5 quit\n");
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frame(1).levelNumber, static_cast<float>(levels));
    EXPECT_EQ(run.frame(1).scrollColumn, 17.0f);
    EXPECT_EQ(run.frame(1).playerX, 2.0f);
    EXPECT_NE(std::find(run.printed.begin(), run.printed.end(), " " + std::to_string(levels) + " "),
              run.printed.end());
    EXPECT_EQ(game.machine().display.readPixel(30, 50), tileColour(1));
  }
}

// The greeting box grows for 0.6 seconds of the clock, also across midnight.
TEST(GameLoop, GreetingEndsWhenTheClockPassesMidnight) {
  GameLoopHarness game("midnight");
  game.writeLevels({floorLevel()});
  game.machine().dayStart = 86400 - 0.8;
  const LoopRun run = game.run(GameState::newGame(), 1, "3 quit\n");
  ASSERT_GE(run.frames.size(), 2u);
  EXPECT_EQ(run.frame(1).levelNumber, 1.0f);
  EXPECT_LT(run.frame(1).t, 1.2);
}

// Cheat mode, then flying: with the up arrow held the hero rises one pixel a
// frame; with the left arrow it drifts left against its running speed.
TEST(GameLoop, FlyingModeFromTheCheatCodes) {
  GameLoopHarness game("flyingmode");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(150), 1,
                               "0.5 type mojoonqxsky+\n1.5 press Up\n2.0 release Up\n"
                               "2.1 press Left\n2.6 release Left\n3 quit\n");
  EXPECT_NE(std::find(run.printed.begin(), run.printed.end(), "Mirdu learned to fly   "),
            run.printed.end());
  int rising = 0, drifting = 0;
  for (size_t i = 1; i < run.frames.size(); ++i) {
    const FrameEvent& f = run.frames[i];
    const FrameEvent& before = run.frames[i - 1];
    if (before.t > 1.55 && f.t < 2.0) {
      EXPECT_EQ(f.playerY, before.playerY - 1) << "frame " << f.n;
      ++rising;
    }
    if (before.t > 2.25 && f.t < 2.6) {
      EXPECT_NEAR(f.playerX - before.playerX, -1.0, 0.05) << "frame " << f.n;
      ++drifting;
    }
  }
  EXPECT_GT(rising, 25);
  EXPECT_GT(drifting, 15);
}

}  // namespace

namespace {

std::vector<std::string> rateFigures(const LoopRun& run) {
  std::vector<std::string> figures;
  for (size_t i = 0; i + 1 < run.printed.size(); ++i) {
    if (run.printed[i] == "FPS:") figures.push_back(run.printed[i + 1]);
  }
  return figures;
}

// The frame-rate display: every 32 frames; the first figure is measured from
// count start 0, and a clock that went back at midnight shows 0.
TEST(GameLoop, FrameRateDisplayEveryThirtyTwoFrames) {
  for (bool midnight : {false, true}) {
    GameLoopHarness game("framerate");
    game.writeLevels({floorLevel()});
    if (midnight) game.machine().dayStart = 86400 - 2.5;
    const LoopRun run = game.run(standingAt(40), 1, "0.5 type mojoonqxmtr+\n4 quit\n");
    const std::vector<std::string> figures = rateFigures(run);
    ASSERT_GE(figures.size(), 4u);
    EXPECT_EQ(figures[0], "  0");
    int zeros = 0;
    for (size_t i = 1; i < figures.size(); ++i) {
      const int rate = std::stoi(figures[i]);
      if (rate == 0) {
        ++zeros;
      } else {
        EXPECT_GE(rate, 60);
        EXPECT_LE(rate, 80);
      }
    }
    EXPECT_EQ(zeros, midnight ? 1 : 0);
  }
}

}  // namespace

namespace {

// Within a level every scroll grows scrollColumn by 14 and leaves the hero at
// x 2; the view position stays 17 + 14k.
TEST(GameLoop, ScrollsMoveFourteenColumnsAndPutTheHeroAtTwo) {
  GameLoopHarness game("scrolls");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40), 1, "0 press Right\n40 quit\n");
  int scrolls = 0;
  for (size_t i = 1; i < run.frames.size(); ++i) {
    const FrameEvent& f = run.frames[i];
    EXPECT_EQ(static_cast<int>(f.scrollColumn - 17) % 14, 0);
    if (f.scrollColumn == run.frames[i - 1].scrollColumn) continue;
    ++scrolls;
    EXPECT_EQ(f.scrollColumn, run.frames[i - 1].scrollColumn + 14) << "frame " << f.n;
    EXPECT_EQ(f.playerX, 2.0f) << "frame " << f.n;
  }
  EXPECT_GT(scrolls, 15);
}

}  // namespace

namespace {

// Slots that no enemy takes keep moving 20 pixels left per scroll step; after
// three levels their cells lie beyond 16-bit pixel range, and covering them
// must still draw nothing rather than fail.
TEST(GameLoop, FreeEnemySlotsFarOffTheScreenAreHarmless) {
  GameLoopHarness game("farslots");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40), 1, "0 press Right\n300 quit\n");
  EXPECT_EQ(run.error, 0);
  EXPECT_LT(float(game.program().enemies.slot(10).x), -32768.0f);
  EXPECT_EQ(run.frames.back().levelNumber, 1.0f);  // the one-level file goes on with its level
}

}  // namespace

namespace {

// Enemy start cells in columns 15 (stays in view) and 20, row 3. The scroll
// of the first frame forgets the enemy of column 15 and records only that of
// column 20 (x 100 in the view at 31), which homes in once in step 24; the
// covered start cell of column 15 moves with the view to x 0.
TEST(GameLoop, AScrollRecordsOnlyTheEnemiesOfItsNewColumns) {
  GameLoopHarness game("scrollenemies");
  game.writeLevels({floorLevel().set(15, 3, '5').set(20, 3, '5')});
  const LoopRun run = game.run(standingAt(280), 1, "0.48 quit\n");
  ASSERT_EQ(run.frames.size(), 1u);
  EXPECT_EQ(run.frame(1).scrollColumn, 31.0f);
  const EnemySlot& enemy = game.program().enemies.slot(1);
  EXPECT_EQ(float(enemy.state), 5.0f);
  EXPECT_EQ(float(enemy.x), static_cast<float>(100 - double(0.01f)));
  EXPECT_EQ(float(enemy.y), static_cast<float>(40 + double(0.01f)));
  for (int i = 2; i <= 10; ++i) EXPECT_EQ(float(game.program().enemies.slot(i).state), 0.0f) << i;
  // The quit comes in frame 2, after step 20 erased the enemy again.
  const Display& display = game.machine().display;
  EXPECT_EQ(display.readPixel(110, 50), 7);
  EXPECT_EQ(display.readPixel(10, 50), 7);
}

}  // namespace
