/*
 * The tests edit a level grid by blocks and by columns, then step back and forth through an edit
 * history. They pin what happens at the last column, 646, when a block, an insertion or a paste
 * runs over it. Calls count columns and rows from 1, while the row strings count from 0.
 */
#include "grid_edits.h"

#include <gtest/gtest.h>

#include "edit_history.h"

namespace {

// Columns numbered by their last digit, so moves show.
LevelGrid numbered() {
  LevelGrid grid;
  for (std::string& row : grid.rows) {
    row.clear();
    for (int c = 1; c <= LevelGrid::kColumns; ++c) row += static_cast<char>('0' + c % 10);
  }
  return grid;
}

TEST(GridEdits, FillTakesCornersInEitherOrderAndStopsAtTheLevelsEdge) {
  LevelGrid grid = LevelGrid::fresh();
  // Rows 10 to 8 are put in order and columns 645 to 700 are cut at 646.
  fillCells(grid, {645, 10, 700, 8}, '=');
  EXPECT_EQ(grid.at(644, 9), '.');
  EXPECT_EQ(grid.at(645, 8), '=');
  EXPECT_EQ(grid.at(646, 10), '=');
  EXPECT_EQ(grid.at(646, 7), '.');
}

TEST(GridEdits, InsertedColumnsPushTheRestRightAndTheLastOnesOff) {
  LevelGrid grid = numbered();
  insertColumns(grid, 3, 2);
  EXPECT_EQ(grid.rows[4].substr(0, 6), "12..34");
  EXPECT_EQ(grid.rows[4].size(), 646u);
  EXPECT_EQ(grid.at(646, 1), '4');  // column 644 before
}

TEST(GridEdits, DeletedColumnsPullTheRestLeftAndEmptyColumnsFillTheEnd) {
  LevelGrid grid = numbered();
  deleteColumns(grid, 2, 3);
  EXPECT_EQ(grid.rows[0].substr(0, 4), "1567");
  // Columns 2 to 4 are gone, so three empty cells follow from offset 643, which is column 644.
  EXPECT_EQ(grid.rows[0].substr(643), "...");
  deleteColumns(grid, 640, 50);  // past the end: to the end
  EXPECT_EQ(grid.rows[0].substr(639), std::string(7, '.'));
}

TEST(GridEdits, PastedColumnsStopAtTheLevelsEnd) {
  const LevelGrid source = numbered();
  // 12 and 10 mean columns 10 to 12, one string of ten cells for a column.
  const std::vector<std::string> copied = copyColumns(source, 12, 10);
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[0], std::string(10, '0'));
  LevelGrid grid = LevelGrid::fresh();
  pasteColumns(grid, 645, copied);
  EXPECT_EQ(grid.at(645, 3), '0');
  EXPECT_EQ(grid.at(646, 3), '1');
  EXPECT_EQ(grid.at(644, 3), '.');
}

TEST(EditHistory, UndoAndRedoStepThroughTheEditsAndANewEditDropsTheRedo) {
  EditHistory history;
  LevelGrid grid = LevelGrid::fresh();
  const LevelGrid first = grid;
  // The grid is recorded before it changes; recorded after set, undo would give back the changed
  // grid.
  history.record(grid);
  grid.set(1, 1, '1');
  const LevelGrid second = grid;
  history.record(grid);
  grid.set(2, 1, '1');
  ASSERT_TRUE(history.undo(grid));
  EXPECT_EQ(grid, second);
  ASSERT_TRUE(history.undo(grid));
  EXPECT_EQ(grid, first);
  EXPECT_FALSE(history.undo(grid));
  ASSERT_TRUE(history.redo(grid));
  EXPECT_EQ(grid, second);
  // The edit of column 2 could still be redone here; recording drops it.
  history.record(grid);
  grid.set(3, 3, '>');
  EXPECT_FALSE(history.redo(grid));
}

TEST(EditHistory, KeepsTheLatestStepsWhenFull) {
  EditHistory history;
  LevelGrid grid = LevelGrid::fresh();
  for (size_t i = 0; i < EditHistory::kMostSteps + 5; ++i) {
    history.record(grid);
    grid.set(static_cast<int>(i % 646) + 1, 1, '1');
  }
  size_t undone = 0;
  while (history.undo(grid)) ++undone;
  EXPECT_EQ(undone, EditHistory::kMostSteps);
}

}  // namespace
