#include <gtest/gtest.h>

#include <cmath>

#include "game/game_loop_harness.h"
#include "level/level_file.h"

namespace {

LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

std::vector<int> hertz(const LoopRun& run) {
  std::vector<int> out;
  for (const SoundEvent& s : run.sounds) out.push_back(s.hz);
  return out;
}

std::vector<int> sweep(int from, int to, int step) {
  std::vector<int> out;
  for (int hz = from; step > 0 ? hz <= to : hz >= to; hz += step) out.push_back(hz);
  return out;
}

struct LandingCase {
  float speedYAtCheck;
  bool tones;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

// drawnY 87 = 20k + 7 over the floor: the hero lands at 20k + 3.
TEST_P(Landing, SetsTheHeroOnTheTileRow) {
  GameLoopHarness game("landing");
  game.writeLevels({floorLevel()});
  GameState state = standingAt(40, 87);
  state.speedY = static_cast<float>(GetParam().speedYAtCheck - double(0.11f));
  const LoopRun run = game.run(state, 1, "0.5 quit\n");
  ASSERT_FALSE(run.frames.empty());
  EXPECT_EQ(run.frame(1).playerY, 83.0f);
  EXPECT_EQ(run.frame(1).speedY, 0.0f);
  EXPECT_EQ(hertz(run), (GetParam().tones ? std::vector<int>{500, 200} : std::vector<int>{}));
}

INSTANTIATE_TEST_SUITE_P(MapContact, Landing,
                         ::testing::Values(LandingCase{2, true}, LandingCase{0.9f, false}));

class FootWall : public ::testing::TestWithParam<double> {};

// playerX 40 over the floor with the feet between tile tops: stopped and put
// at (bodyColumn - scrollColumn) x 20 + 302 = (3 - 17) x 20 + 302.
TEST_P(FootWall, StopsTheRunningHero) {
  GameLoopHarness game("footwall");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40, GetParam()), 1, "0.5 quit\n");
  ASSERT_FALSE(run.frames.empty());
  EXPECT_EQ(run.frame(1).speedX, 0.0f);
  EXPECT_EQ(run.frame(1).playerX, 22.0f);
}

INSTANTIATE_TEST_SUITE_P(MapContact, FootWall, ::testing::Values(92, 99, 100, 101));

TEST(MapContact, FeetAtATileTopLandInsteadOfStopping) {
  GameLoopHarness game("nofootwall");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40, 91), 1, "0.5 quit\n");
  EXPECT_EQ(run.frame(1).speedX, 0.02f);
  EXPECT_EQ(run.frame(1).playerY, 83.0f);
}

// A wall at body height in column 5 (x 80): the checks of frames 5, 9, 13
// put the hero's box to end 2 pixels before it.
TEST(MapContact, WallAtBodyHeightStopsTheHeroEveryFourthFrame) {
  GameLoopHarness game("bodywall");
  game.writeLevels({floorLevel().set(5, 6, '1').set(5, 7, '1')});
  GameState state = standingAt(40);
  state.speedX = 1;
  const LoopRun run = game.run(state, 1, "1.2 quit\n");
  EXPECT_GT(run.frame(4).playerX, 43.0f);
  EXPECT_NE(run.frame(4).speedX, 0.0f);
  for (long n : {5, 9, 13, 17, 21}) {
    EXPECT_EQ(run.frame(n).playerX, 42.0f) << "frame " << n;
    EXPECT_EQ(run.frame(n).speedX, 0.0f) << "frame " << n;
  }
  for (long n = 5; n <= 40; ++n) EXPECT_LT(run.frame(n).playerX, 42.5f) << "frame " << n;
}

struct HeadCase {
  double playerX;
  int firstColumn;  // ceiling in row 3 over these two columns
  float playerXAtFive, playerYAtFive;
  bool stopsRise;
  std::vector<int> tones;
};

class HeadBump : public ::testing::TestWithParam<HeadCase> {};

// Rising from y 50 at 1 pixel per frame into a ceiling in row 3; the check
// of frame 5 bumps the head, or, with playerX rounding to 0, moves the hero
// to x 3 and lets it rise on.
TEST_P(HeadBump, StopsOrShiftsTheRisingHero) {
  const HeadCase& c = GetParam();
  GameLoopHarness game("headbump");
  game.writeLevels({LevelText().fill(c.firstColumn, c.firstColumn + 1, 3, '1')});
  GameState state = standingAt(c.playerX, 50);
  state.speedY = -1;
  const LoopRun run = game.run(state, 1, "0.55 quit\n");  // five frames
  ASSERT_GE(run.frames.size(), 5u);
  EXPECT_EQ(run.frame(5).playerX, c.playerXAtFive);
  EXPECT_EQ(run.frame(5).playerY, c.playerYAtFive);
  EXPECT_EQ(run.frame(5).speedY == 0.0f, c.stopsRise);
  EXPECT_EQ(run.frame(4).speedY < 0, true);
  EXPECT_EQ(hertz(run), c.tones);
}

float risen(int frames) {
  float y = 50, speed = -1;
  for (int i = 0; i < frames; ++i) {
    speed = static_cast<float>(speed + double(0.11f));
    y = static_cast<float>(y + double(speed));
  }
  return y;
}

float speedAfter(int frames) {
  float speed = 0;
  for (int i = 0; i < frames; ++i) speed = static_cast<float>(speed + 0.02);
  return speed;
}

float crept(double x, int frames) {
  float speed = 0, at = static_cast<float>(x);
  for (int i = 0; i < frames; ++i) {
    speed = static_cast<float>(speed + 0.02);
    at = static_cast<float>(at + double(speed));
  }
  return at;
}

INSTANTIATE_TEST_SUITE_P(
    MapContact, HeadBump,
    ::testing::Values(
        HeadCase{40, 3, crept(40, 4), 60, true, {300, 200, 100}},
        HeadCase{0, 1, static_cast<float>(3 + double(speedAfter(5))), risen(5), false, {}}));

// A crumbling block under feetColumn (3) or only under feetColumn + 1 (4):
// 2, then 100 .. 107, broken in the eighth frame; the hero falls in the ninth.
TEST(MapContact, CrumblingBlockBreaksInTheEighthFrame) {
  for (int column : {3, 4}) {
    GameLoopHarness game("crumble");
    game.writeLevels({LevelText().set(column, 8, '3')});
    const LoopRun run = game.run(standingAt(40), 1, "0.7 quit\n");
    for (long n = 1; n <= 8; ++n)
      EXPECT_EQ(run.frame(n).playerY, 83.0f) << "column " << column << " frame " << n;
    EXPECT_GT(run.frame(9).playerY, 83.0f) << column;
    EXPECT_EQ(tileAt(game.program().levelStore, column, 8), -3) << column;
    // The cell shows as empty now (the hero has fallen past it by the end).
    EXPECT_NE(game.machine().display.readPixel(20 * column - 10, 158), tileColour(2)) << column;
  }
}

TEST(MapContact, SpringThrowsTheHeroUp) {
  GameLoopHarness game("spring");
  game.writeLevels({LevelText().set(3, 8, '4')});
  const LoopRun run = game.run(standingAt(40), 1, "0.5 quit\n");
  EXPECT_EQ(run.frame(1).speedY, -4.8f);
  EXPECT_EQ(run.frame(1).playerY, static_cast<float>(83 - double(4.8f)));
  EXPECT_EQ(hertz(run), sweep(200, 600, 50));
}

struct BoosterCase {
  float speedX;
  bool tones;
};

class Booster : public ::testing::TestWithParam<BoosterCase> {};

// A booster in front of the hero at body height (column 4, row 6): the
// check of frame 5 sets speedX 4, easing back by 0.02 in the same frame.
TEST_P(Booster, SetsSpeedFour) {
  GameLoopHarness game("booster");
  game.writeLevels({floorLevel().set(4, 6, '<')});
  GameState state = standingAt(40);
  state.speedX = GetParam().speedX;
  const LoopRun run = game.run(state, 1, "0.6 quit\n");
  EXPECT_EQ(run.frame(5).speedX, static_cast<float>(4 - 0.02));
  EXPECT_EQ(hertz(run), (GetParam().tones ? sweep(100, 500, 10) : std::vector<int>{}));
}

INSTANTIATE_TEST_SUITE_P(MapContact, Booster,
                         ::testing::Values(BoosterCase{0, true}, BoosterCase{3, false}));

}  // namespace

namespace {

// The hero held against a wall (column 8) with a save point behind its front
// (column 7, row 6): the save screen opens in frame 101, when the 100 grace
// frames are over, and not again while the hero stays on the save point.
TEST(MapContact, SavePointOpensOnceAfterTheGraceFrames) {
  GameLoopHarness game("savepoint");
  game.writeLevels({floorLevel().set(8, 6, '1').set(8, 7, '1').set(7, 6, '6')});
  const LoopRun run = game.run(standingAt(102), 1, "4 tap Esc\n8 quit\n");
  std::vector<long> longFrames;
  for (size_t i = 1; i < run.frames.size(); ++i) {
    if (run.frames[i].t - run.frames[i - 1].t > 0.5) longFrames.push_back(run.frames[i].n);
  }
  EXPECT_EQ(longFrames, std::vector<long>{101});
  EXPECT_GT(run.frames.back().t, 7.5);
  EXPECT_TRUE(run.cause.empty());
}

}  // namespace
