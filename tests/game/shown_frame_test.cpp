#include <gtest/gtest.h>

#include "game/game_loop_harness.h"

namespace {

int countColour(const std::array<uint8_t, Display::kWidth * Display::kHeight>& frame, int colour) {
  int n = 0;
  for (uint8_t p : frame) n += p == colour;
  return n;
}

// During the game loop's retrace wait the enemies are already erased; the
// picture of the frame's blanking wait, shown at the next refresh, has both
// them and the hero.
TEST(ShownFrame, NextRefreshShowsTheEnemiesOfTheFrame) {
  GameLoopHarness game("shownframe");
  game.host().showScreen = true;
  game.writeLevels({LevelText().fill(1, 646, 8, '1').set(14, 2, '5')});
  game.run(standingAt(40), 1, "1.005 quit\n");  // inside a retrace wait
  const Machine& machine = game.machine();
  const VirtualTime nextRefresh = refreshStart(refreshAt(machine.now()) + 1);
  EXPECT_EQ(countColour(machine.display.frameBuffer(), tileColour(4)), 0);
  EXPECT_EQ(countColour(machine.frameToShow(nextRefresh), tileColour(4)), 400);
  EXPECT_GT(countColour(machine.frameToShow(nextRefresh), kHeroColour), 36 * 50);
  // A refresh later nothing newer was marked: the screen as it is.
  EXPECT_EQ(&machine.frameToShow(refreshStart(refreshAt(machine.now()) + 2)),
            &machine.display.frameBuffer());
}

}  // namespace
