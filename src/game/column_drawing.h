#pragma once

#include "platform/single.h"

struct Program;

// Draws LevelStore rows 1 to 10 of map column `column` at screen x `screenX`
// (a multiple of 20 from 0 to 300). With `spawn` not 0 the column's enemy
// start cells and beam emitters are recorded into the EnemyTable and the
// ObjectTable; with `spawn` 0 those cells (and boosters) show as empty cells.
void drawMapColumn(Program& program, double column, double screenX, double spawn);

// Moves `wanted` to the first view position 17 + 14k at or after it, within
// 17 to 647, redraws the 16 columns of that view with recording on, and
// returns the position (also left in `wanted`). A number that is not whole is
// taken to the nearest one first (halves to even); NaN counts as 17.
Single redrawView(Program& program, Single& wanted);
