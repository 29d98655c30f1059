/*
 * Edits a level grid by rectangle or by whole columns, with columns and rows counted from 1.
 * Inserting and deleting shift the cells to the right, and every row keeps its length of kColumns.
 */
#include "grid_edits.h"

#include <algorithm>

#include "cell_kinds.h"

namespace {
int clampColumn(int c) { return std::clamp(c, 1, LevelGrid::kColumns); }
int clampRow(int r) { return std::clamp(r, 1, LevelGrid::kRows); }
}  // namespace

void fillCells(LevelGrid& grid, const CellRect& rect, char c) {
  for (int r = clampRow(rect.top()); r <= clampRow(rect.bottom()); ++r) {
    for (int col = clampColumn(rect.left()); col <= clampColumn(rect.right()); ++col) grid.set(col, r, c);
  }
}

// Takes the two ends in either order; each string holds one column from top to bottom.
std::vector<std::string> copyColumns(const LevelGrid& grid, int first, int last) {
  std::vector<std::string> columns;
  for (int c = clampColumn(std::min(first, last)); c <= clampColumn(std::max(first, last)); ++c) {
    std::string column;
    for (int r = 1; r <= LevelGrid::kRows; ++r) column += grid.at(c, r);
    columns.push_back(std::move(column));
  }
  return columns;
}

void pasteColumns(LevelGrid& grid, int at, const std::vector<std::string>& columns) {
  for (size_t i = 0; i < columns.size(); ++i) {
    const int c = at + static_cast<int>(i);
    // Columns beyond the edge are dropped: three pasted at the last column leave only the first.
    if (c < 1 || c > LevelGrid::kColumns) continue;
    for (int r = 1; r <= LevelGrid::kRows && r <= static_cast<int>(columns[i].size()); ++r) {
      grid.set(c, r, columns[i][static_cast<size_t>(r - 1)]);
    }
  }
}

void insertColumns(LevelGrid& grid, int at, int count) {
  if (at < 1 || at > LevelGrid::kColumns || count < 1) return;
  // At most the columns from `at` to the edge: at the last column, 1.
  count = std::min(count, LevelGrid::kColumns - at + 1);
  for (std::string& row : grid.rows) {
    row.insert(static_cast<size_t>(at - 1), static_cast<size_t>(count), kEmptyCell);
    // Cuts off what the insertion pushed past the right edge.
    row.resize(LevelGrid::kColumns);
  }
}

void deleteColumns(LevelGrid& grid, int at, int count) {
  if (at < 1 || at > LevelGrid::kColumns || count < 1) return;
  count = std::min(count, LevelGrid::kColumns - at + 1);
  for (std::string& row : grid.rows) {
    row.erase(static_cast<size_t>(at - 1), static_cast<size_t>(count));
    // Fills the gap left at the right end with empty cells.
    row.resize(LevelGrid::kColumns, kEmptyCell);
  }
}
