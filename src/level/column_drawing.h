#pragma once

#include "platform/single.h"

struct Program;

// Draws rows 1 to 10 of a level column with its left edge at screenX; with
// spawn not 0 also records the column's enemies and beam ends.
void drawMapColumn(Program& program, double column, double screenX, double spawn);

// Moves `wanted` to the first view position 17 + 14k at or after it (within
// 17 to 647), redraws that view with recording on and returns the position.
Single redrawView(Program& program, Single& wanted);
