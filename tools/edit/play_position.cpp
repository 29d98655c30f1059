/*
 * Turns a level column into a scroll position and hero x to start from, and a game position back
 * into a cell, both counting scrollColumn - 16 as the screen's left column and 20 pixels to a
 * cell.
 */
#include "play_position.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kViewStep = 14;
constexpr int kFirstView = 17, kLastView = 647;
constexpr int kRightmostStart = 260;  // further right and the first frame scrolls
constexpr int kHeroWidth = 36, kHeroHeight = 57;
constexpr int kCell = 20;
}  // namespace

TestStart testStartAt(int column) {
  column = std::clamp(column, 1, LevelGrid::kColumns);
  TestStart start;
  // Column 20 gives scrollColumn 31 and x 20 * (20 - 15) = 100; column 646 gives 647 and 300, cut
  // to 260.
  start.scrollColumn = std::min(kLastView, kFirstView + kViewStep * ((column - 1) / kViewStep));
  start.playerX = std::clamp(kCell * (column - (start.scrollColumn - 16)), 0, kRightmostStart);
  return start;
}

CellSpot heroCellAt(double playerX, double playerY, double scrollColumn) {
  const double middle = playerX + kHeroWidth / 2.0;
  const double column = std::floor(scrollColumn - 16 + middle / kCell);
  const double row = std::floor((playerY + kHeroHeight - 1) / kCell) + 1;
  // A NaN or infinite position gives 1, because converting it to int would be undefined.
  const auto kept = [](double v, int last) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, 1.0, double(last))) : 1; };
  return {kept(column, LevelGrid::kColumns), kept(row, LevelGrid::kRows)};
}
