#pragma once

#include "platform/single.h"

struct Program;

// Fills LevelStore rows 1 to 10 with level `levelNumber` of the file named by
// levelFileName; lowers the caller's number when the file holds fewer levels.
void loadLevel(Program& program, Single& levelNumber);

// The TileCode at (column, row): both to the nearest whole number, row limited
// to 0..10 and column to at least 1.
int tileAt(const Program& program, double column, double row);

// Stores code + 49 at (column, row) with the same limits; a code above 206 is
// lowered to 206 in the caller's variable first.
void setTile(Program& program, double column, double row, Single& code);
