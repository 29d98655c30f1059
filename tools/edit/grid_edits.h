#pragma once

#include <string>
#include <vector>

#include "level_document.h"

// A rectangle of cells, corners included, in either order.
struct CellRect {
  int column1 = 1, row1 = 1, column2 = 1, row2 = 1;
  int left() const { return column1 < column2 ? column1 : column2; }
  int right() const { return column1 < column2 ? column2 : column1; }
  int top() const { return row1 < row2 ? row1 : row2; }
  int bottom() const { return row1 < row2 ? row2 : row1; }
};

// Every cell of the rectangle (cut to the level) becomes `c`.
void fillCells(LevelGrid& grid, const CellRect& rect, char c);

// Columns first to last (cut to the level), each its ten cells top down.
std::vector<std::string> copyColumns(const LevelGrid& grid, int first, int last);

// The copied columns written over the level from column `at`, as far as the
// level goes.
void pasteColumns(LevelGrid& grid, int at, const std::vector<std::string>& columns);

// `count` empty columns put in before column `at`: the columns from there on
// move right and the last ones drop off the end (a level is 646 wide).
void insertColumns(LevelGrid& grid, int at, int count);

// Columns at to at + count - 1 taken out: the rest move left and empty
// columns fill the end.
void deleteColumns(LevelGrid& grid, int at, int count);
