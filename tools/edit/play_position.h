#pragma once

#include "editor.h"

// The view position (17 + 14k) whose screen shows `column`, and the hero's
// x there (0 to 260): the hero comes down over that column.
struct TestStart {
  int scrollColumn = 17;
  int playerX = 0;
};
TestStart testStartAt(int column);

// The cell under the middle of the hero's feet for a game position (the
// hero's box is 36 x 57 pixels from playerX, playerY), kept on the map.
CellSpot heroCellAt(double playerX, double playerY, double scrollColumn);
