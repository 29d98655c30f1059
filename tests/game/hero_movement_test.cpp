/*
 * Checks how the hero moves and which image shows it, partly through whole scripted runs and
 * partly by calling single steps on a session. The runs compare the traced state frame by frame,
 * often for exact float equality, so expected values are rounded in the same places as the game's.
 * The direct calls set up the session's loop fields themselves and need no level file. The last
 * tests read hero pixels from the screen, relying on the harness's plain images of known size.
 */
#include "game/hero_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/game_loop_harness.h"
#include "game/hero_sprite.h"

namespace {

// Row 8 begins at pixel row 7 * 20 = 140, just where the 57-pixel image of a hero at playerY 83
// ends.
LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

// The first frame that read the scan code after virtual time `t`.
long firstFrameAfter(const LoopRun& run, double t) {
  for (const FrameEvent& f : run.frames) {
    // Frame n had already read its key when its event was written, so the answer is the next
    // frame, which may lie one past the recorded ones.
    if (f.t > t) return f.n + 1;
  }
  return -1;
}

TEST(HeroMovement, ResumeFlagZeroStartsAtTheLeftOfTheFirstView) {
  GameLoopHarness game("resume0");
  game.writeLevels({floorLevel()});
  // Position, view and speeds all differ from the expected start, so a value carried over would
  // show. The results are one frame's step from rest at (0, -60): 0.02 to the right and 0.11 down.
  const LoopRun run = game.run(GameState{200, 50, 311, 3, -2, 1}, 0, "0.6 quit\n");
  ASSERT_FALSE(run.frames.empty());
  EXPECT_EQ(run.frame(1).scrollColumn, 17.0f);
  EXPECT_EQ(run.frame(1).playerX, 0.02f);
  EXPECT_EQ(run.frame(1).playerY, static_cast<float>(-60 + double(0.11f)));
}

TEST(HeroMovement, SpeedClimbsFromZeroToCruiseInFiftyFrames) {
  GameLoopHarness game("easing");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40), 1, "3 quit\n");
  ASSERT_GE(run.frames.size(), 120u);
  float expected = 0;
  for (long n = 1; n <= 49; ++n) {
    // Rounded to float after each addition; n * 0.02 rounded once could differ in the last bits
    // and fail the exact comparison.
    expected = static_cast<float>(expected + 0.02);
    EXPECT_EQ(run.frame(n).speedX, expected) << "frame " << n;
  }
  EXPECT_NEAR(run.frame(50).speedX, 1.0, 1e-5);
  // At the target the speed may swing by one easing step of 0.02.
  for (long n = 50; n <= 120; ++n) EXPECT_NEAR(run.frame(n).speedX, 1.0, 0.02) << "frame " << n;
}

TEST(HeroMovement, RightArrowHeldThenReleasedKeepsTheTargetNineteenFrames) {
  GameLoopHarness game("rightarrow");
  game.writeLevels({floorLevel()});
  GameState state = standingAt(40);
  // Starting at cruise speed leaves (2 - 1) / 0.02 = 50 easing steps to the arrow's target.
  state.speedX = 1;
  // 1/140 second is about half a frame.
  const double release = 2.0 + 1.0 / 140;
  const LoopRun run =
      game.run(state, 1, "0 press Right\n" + std::to_string(release) + " release Right\n4 quit\n");
  // The arrow is read after the frame's first easing step: 50 steps from frame 2.
  EXPECT_NEAR(run.frame(51).speedX, 2.0, 1e-5);
  for (long n = 51; n < 90; ++n) EXPECT_NEAR(run.frame(n).speedX, 2.0, 0.02) << "frame " << n;
  const long released = firstFrameAfter(run, release);
  // 0 means that no fall was found. The limit of 0.01 is half an easing step, so rounding noise
  // does not count as a fall.
  long firstFall = 0;
  for (long n = released; n < released + 40 && !firstFall; ++n) {
    if (run.frame(n).speedX < run.frame(n - 1).speedX - 0.01) firstFall = n;
  }
  EXPECT_EQ(firstFall, released + 20);  // the timer reaches 0 on its 20th fall, then speedX eases
  // Frames released + 20 to released + 30 are 11 easing steps, together 0.22.
  EXPECT_NEAR(run.frame(released + 30).speedX, run.frame(released + 19).speedX - 11 * 0.02, 1e-4);
}

// 3.8 + 3.69 + ... over 35 frames: 67.55 pixels.
TEST(HeroMovement, JumpFromAWallRisesAboutSixtyFivePixels) {
  GameLoopHarness game("jump");
  game.writeLevels({floorLevel()});
  const LoopRun run = game.run(standingAt(40), 1, "0 press Up\n1.5 quit\n");
  // The key shows no effect in frame 1; the jump speed first appears in frame 2.
  EXPECT_EQ(run.frame(1).playerY, 83.0f);
  EXPECT_EQ(run.frame(2).speedY, -3.8f);
  EXPECT_EQ(run.frame(2).playerY, static_cast<float>(83 - double(3.8f)));
  float highest = 83;
  // Smaller y is higher. The rise loses 0.11 a frame and is down to 0.06 in its 35th frame, frame
  // 36, so frame 45 lies safely past the top.
  for (long n = 2; n <= 45; ++n) highest = std::min(highest, run.frame(n).playerY);
  EXPECT_NEAR(83 - highest, 67.55, 0.01);
}

struct JumpCase {
  int wallColumn;  // the only wall under the hero, in row 8
  bool jumps;
};

class JumpAtTwelve : public ::testing::TestWithParam<JumpCase> {};

// playerX 42: feetColumn 3, bodyColumn 4 (the wall at foot height keeps the
// hero at 42). drawnY 92 (modulo 20 is 12): the feet are not at a tile top,
// so only a wall under feetColumn itself counts as standing.
TEST_P(JumpAtTwelve, NeedsTheWallUnderFeetColumn) {
  GameLoopHarness game("jump12");
  game.writeLevels({LevelText().set(GetParam().wallColumn, 8, '1')});
  // At playerY 92 the image ends at 92 + 57 = 149, which is 9 pixels inside row 8 instead of on
  // its top.
  const LoopRun run = game.run(standingAt(42, 92), 1, "0 press Up\n0.6 quit\n");
  ASSERT_GE(run.frames.size(), 2u);
  // Without a jump speedY holds some other value, so exact equality with the jump speed tells the
  // two cases apart.
  EXPECT_EQ(run.frame(2).speedY == -3.8f, GetParam().jumps);
}

INSTANTIATE_TEST_SUITE_P(HeroMovement, JumpAtTwelve,
                         ::testing::Values(JumpCase{4, false}, JumpCase{3, true}));

TEST(HeroMovement, FlyingArrowsPushTheHeroDirectly) {
  GameLoopHarness game("flying");
  game.writeLevels({floorLevel()});
  GameState state = standingAt(40);
  GameSession session(game.program(), state);
  session.loop.flyingMode = true;
  struct Case {
    const char* key;
    float playerX, targetSpeedX, speedY;
  };
  for (const Case& c : {Case{"Up", 40, 0, -1}, Case{"Left", 38, -2, 0}, Case{"Right", 41, 0, 0}}) {
    // The session works on this same state object, so assigning to it resets the hero for the next
    // key. targetSpeedX belongs to the loop and needs its own reset, or the -2 left by Left would
    // still be there for Right.
    state = standingAt(40);
    session.loop.targetSpeedX = 0;
    game.machine().pressKey(*keyByName(c.key));
    EXPECT_EQ(readArrowKeys(session), GameEnd::None);
    // Released before the next case, so that each call sees one arrow only.
    game.machine().releaseKey(*keyByName(c.key));
    EXPECT_EQ(float(state.playerX), c.playerX) << c.key;
    EXPECT_EQ(float(session.loop.targetSpeedX), c.targetSpeedX) << c.key;
    EXPECT_EQ(float(state.speedY), c.speedY) << c.key;
    EXPECT_EQ(float(session.loop.keyHoldTimer), 0.0f) << c.key;
  }
}

TEST(HeroMovement, KeyHoldTimerFallsBelowZeroOnItsTwentiethStep) {
  GameLoopHarness game("timer");
  GameState state = standingAt(40);
  GameSession session(game.program(), state);
  session.loop.keyHoldTimer = 1;
  int steps = 0;
  // After 19 steps the timer is still above 0. This count is why the release test above expects
  // the first fall 20 frames after the release.
  while (session.loop.keyHoldTimer > 0) {
    runKeyHoldAndJump(session);
    ++steps;
  }
  EXPECT_EQ(steps, 20);
}

struct ImageCase {
  double playerY;
  int cell;
  double drawnY;
};

TEST(HeroSprite, ImageCellAndDrawnYFollowPlayerY) {
  // The bounds 0, -20 and -40 already belong to the next image. Each of the first two changes
  // lowers the drawn row by 20 while the image loses 20 rows, so the feet stay at playerY + 57:
  // for 0 that is 20 + 37. At -41 the single pixel sits in row 0.
  for (const ImageCase& c :
       {ImageCase{10, 0, 10}, ImageCase{0, 1000, 20}, ImageCase{-19.5, 1000, 0.5},
        ImageCase{-20, 2000, 20}, ImageCase{-40, 3000, 20}, ImageCase{-41, 3000, 0}}) {
    EXPECT_EQ(heroImageCell(c.playerY), c.cell) << c.playerY;
    EXPECT_EQ(heroDrawnY(c.playerY), c.drawnY) << c.playerY;
  }
}

}  // namespace

namespace {

struct DrawnCase {
  double playerY;
  int firstRow, lastRow, width;  // of the hero's pixels on the screen
};

class HeroOnScreen : public ::testing::TestWithParam<DrawnCase> {};

// The screen during the first frame's retrace wait: the hero as drawn in
// step 1, the image chosen by playerY and lowered into view.
TEST_P(HeroOnScreen, ShowsTheImageForPlayerY) {
  const DrawnCase& c = GetParam();
  GameLoopHarness game("heroonscreen");
  game.writeLevels({LevelText()});
  // This run only finds out when frame 1 ends. The second run repeats it and quits a millisecond
  // earlier, while the hero is still on the screen; it needs another name because the first
  // harness still owns its directory.
  const double firstFrameEnd = game.run(standingAt(100, c.playerY), 1, "1 quit\n").frame(1).t;
  GameLoopHarness again("heroonscreen2");
  again.writeLevels({LevelText()});
  again.run(standingAt(100, c.playerY), 1, std::to_string(firstFrameEnd - 0.001) + " quit\n");
  const Display& display = again.machine().display;
  int first = -1, last = -1, width = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    // Column 100 is the hero's left edge, so even the image one pixel wide is met.
    if (display.readPixel(100, y) != kHeroColour) continue;
    if (first < 0) first = y;
    last = y;
  }
  // Counted across the topmost hero row; max keeps the row valid when no hero pixel was found and
  // first is still -1.
  for (int x = 0; x < Display::kWidth; ++x)
    width += display.readPixel(x, std::max(first, 0)) == kHeroColour;
  EXPECT_EQ(first, c.firstRow);
  EXPECT_EQ(last, c.lastRow);
  EXPECT_EQ(width, c.width);
}

// The last row is drawn row + height - 1: 10 + 57 - 1 = 66, 20 + 37 - 1 = 56 and 10 + 17 - 1 = 26.
INSTANTIATE_TEST_SUITE_P(HeroSprite, HeroOnScreen,
                         ::testing::Values(DrawnCase{10, 10, 66, 36}, DrawnCase{0, 20, 56, 36},
                                           DrawnCase{-30, 10, 26, 36}, DrawnCase{-40, 20, 20, 1},
                                           DrawnCase{-41, 0, 0, 1}));

}  // namespace
