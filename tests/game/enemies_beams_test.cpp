#include "game/enemies_beams.h"

#include <gtest/gtest.h>

#include "game/game_loop_harness.h"

namespace {

LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

TEST(EnemiesBeams, EnemyHomesInAndKills) {
  GameLoopHarness game("enemy");
  game.writeLevels({floorLevel().set(10, 5, '5')});
  const LoopRun run = game.run(standingAt(40), 1, "20 quit\n");
  EXPECT_EQ(run.cause, "enemy");
  EXPECT_GT(run.frames.size(), 30u);
}

TEST(EnemiesBeams, EnemyIsClampedAtItsFirstMove) {
  GameLoopHarness game("enemyclamp");
  game.writeLevels({floorLevel().set(16, 1, '5')});
  const LoopRun run = game.run(standingAt(40), 1, "0.48 quit\n");
  ASSERT_EQ(run.frames.size(), 1u);
  // Recorded at (300, 0); moved to (299, 5); the block (295, 1)-(319, 29) saved.
  const EnemySlot& enemy = game.program().enemies.slot(1);
  EXPECT_EQ(float(enemy.x), 299.0f);
  EXPECT_EQ(float(enemy.y), 5.0f);
  EXPECT_EQ(float(enemy.state), 5.0f);
  const auto& saved = game.program().enemyBackdrops.bytes();
  EXPECT_EQ(saved[0] | saved[1] << 8, 25 * 8);
  EXPECT_EQ(saved[2] | saved[3] << 8, 29);
}

struct ContactCase {
  double enemyX, enemyY, beamRed;
  int beamX;
  GameEnd end;
};

// Hero at (100, 83): box 40 x 60. One enemy, one complete beam (rows 10 to 120).
TEST(EnemiesBeams, ContactNeedsOverlapAndAGlowingBeam) {
  GameLoopHarness game("contact");
  const ContactCase cases[] = {
      {140, 83, 12, 0, GameEnd::None},     // exactly 40 pixels right
      {139.9, 83, 12, 0, GameEnd::Enemy},  // just inside
      {80, 83, 12, 0, GameEnd::None},      // x + 20 = playerX
      {100, 143, 12, 0, GameEnd::None},    // just below
      {200, 20, 20, 120, GameEnd::None},   // beam inside the box but dim
      {200, 20, 21, 120, GameEnd::Beam},   // glowing
      {200, 20, 63, 140, GameEnd::None},   // beam at the box's right edge
      {200, 20, 63, 100, GameEnd::None},   // at its left edge
  };
  for (const ContactCase& c : cases) {
    GameState state = standingAt(100);
    GameSession session(game.program(), state);
    EnemySlot& enemy = game.program().enemies.slot(1);
    enemy = EnemySlot{c.enemyX, c.enemyY, 0, 0, 5};
    game.machine().display.captureBlock(
        static_cast<int>(c.enemyX) - 4, static_cast<int>(c.enemyY) - 4,
        static_cast<int>(c.enemyX) + 24, static_cast<int>(c.enemyY) + 24,
        game.program().enemyBackdrops, 0);
    game.program().objects.slot(1) = BeamSlot{static_cast<int16_t>(c.beamX), 10, 120, 3};
    session.loop.beamRed = c.beamRed;
    EXPECT_EQ(eraseEnemiesAndTestContact(session), c.end)
        << c.enemyX << " " << c.beamRed << " " << c.beamX;
  }
}

// Red stays 12 for frames 1 to 101, rises to 63 by frame 152, falls to 12 by
// frame 203 and starts over: a period of 203 frames, 85 of them above 20.
TEST(EnemiesBeams, BeamColourCyclesEvery203Frames) {
  GameLoopHarness game("beamcycle");
  GameState state = standingAt(40);
  GameSession session(game.program(), state);
  std::vector<int> red(1);
  for (int frame = 1; frame <= 3 * 203; ++frame) {
    cycleBeamColour(session);
    const PaletteColour colour = game.machine().display.getPaletteEntry(254);
    red.push_back(colour.red);
    EXPECT_EQ(colour.green, 7);
    EXPECT_EQ(colour.blue, 13);
  }
  EXPECT_EQ(red[101], 12);
  EXPECT_EQ(red[102], 13);
  EXPECT_EQ(red[109], 20);
  EXPECT_EQ(red[110], 21);
  EXPECT_EQ(red[152], 63);
  EXPECT_EQ(red[153], 62);
  EXPECT_EQ(red[203], 12);
  int glowing = 0;
  for (int frame = 1; frame <= 203; ++frame) {
    EXPECT_EQ(red[frame], red[frame + 203]) << frame;
    EXPECT_EQ(red[frame], red[frame + 406]) << frame;
    glowing += red[frame] > 20;
  }
  EXPECT_EQ(glowing, 85);
}

// The hero pressed against a wall (column 8) inside a beam of column 7: the
// beam kills only in frame 110, when its red first exceeds 20.
TEST(EnemiesBeams, BeamHarmlessForTheFirst109Frames) {
  GameLoopHarness game("beam");
  game.writeLevels({floorLevel().set(8, 6, '1').set(8, 7, '1').set(7, 1, ';').set(7, 7, ':')});
  const LoopRun run = game.run(standingAt(102), 1, "20 quit\n");
  EXPECT_EQ(run.cause, "beam");
  EXPECT_EQ(run.frames.size(), 109u);
  EXPECT_EQ(game.machine().display.getPaletteEntry(254).red, 63);  // faded to white
}

}  // namespace
