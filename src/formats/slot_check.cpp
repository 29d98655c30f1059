/*
 * Judges the values of a slot already read: each test must pass, and nothing is repaired.
 */
#include "formats/slot_check.h"

#include <cmath>

#include "platform/files.h"

namespace {
bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

bool isViewPosition(double column) {
  // 17 + 14 x 45 is 647, the last position; 31 passes, while 30 leaves a remainder of 13.
  return within(column, 17, 647) && std::fmod(column - 17, 14) == 0;
}
}  // namespace

bool isLoadableSave(const SavedGame& saved) {
  const GameState& s = saved.state;
  for (double v : {double(s.playerX), double(s.playerY), double(s.scrollColumn), double(s.speedX),
                   double(s.speedY), double(s.levelNumber)}) {
    // The level number has no range test below, so this is its only check.
    if (!std::isfinite(v)) return false;
  }
  return isViewPosition(s.scrollColumn) && within(s.playerX, 0, 300) &&
         within(s.playerY, -200, 200) && std::fabs(double(s.speedX)) <= 10 &&
         std::fabs(double(s.speedY)) <= 10 &&
         Files::isSafeName(withoutTrailingSpaces(saved.levelFileName));
}
