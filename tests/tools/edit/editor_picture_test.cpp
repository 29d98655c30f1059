/*
 * Draws the editor for the shipped level onto a canvas and checks both directions of its layout:
 * which pixels a cell gets, and which cell, brush or finding lies under a point. Each test sets
 * the cursor or zoom, draws, and only then reads the editor's first column to work out the
 * expected positions.
 */
#include "editor_picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cell_kinds.h"
#include "editor_layout.h"

namespace {

Editor shippedEditor() {
  std::ifstream in(std::string(FROSTOPIA_GAME_DIR) + "/firstfr.lev", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string why;
  auto doc = LevelDocument::open(bytes, 1, why);
  EXPECT_TRUE(doc) << why;
  return Editor(std::move(*doc), "firstfr.lev", FROSTOPIA_GAME_DIR);
}

TEST(EditorPicture, TheMapShowsTheGamesDrawingOfEachCellAtTheZoom) {
  Editor editor = shippedEditor();
  Canvas canvas(layout::kWidth, layout::kHeight);
  editor.setCursor({100, 5});
  drawEditor(editor, {}, canvas);
  ASSERT_EQ(editor.cellSize(), 40);
  const ScreenImage& map = editor.mapImage();
  // A pixel inside column c, row 9 (a floor cell), away from the grid lines.
  for (int c = editor.firstColumn(); c < editor.firstColumn() + 10; ++c) {
    // A screen is 14 columns wide, so its edges fall at columns 1, 15, 29 and so on.
    if ((c - 1) % 14 == 0 || c == 15 || c == 16) continue;  // screen edges and the shaded columns
    const int x = (c - editor.firstColumn()) * 40 + 11, y = layout::kMapTop + 8 * 40 + 13;
    // The map has 20 pixels to a cell and the canvas 40, so the offset (11, 13) in the canvas cell
    // halves to (5, 6) in the map's. Eight rows lie above row 9.
    EXPECT_EQ(canvas.at(x, y), map.pixels[static_cast<size_t>(8 * 20 + 6) * map.width + (c - 1) * 20 + 5]) << c;
  }
}

TEST(EditorPicture, PointsOfThePictureFindTheirCellBrushAndFinding) {
  Editor editor = shippedEditor();
  Canvas canvas(layout::kWidth, layout::kHeight);
  editor.setCursor({300, 1});
  drawEditor(editor, {}, canvas);
  const int first = editor.firstColumn();
  EXPECT_EQ(cellAt(editor, 0, layout::kMapTop), (CellSpot{first, 1}));
  // 81 / 40 gives 2 columns past the first; 9 * 40 + 39 is the last pixel line of row 10.
  EXPECT_EQ(cellAt(editor, 81, layout::kMapTop + 9 * 40 + 39), (CellSpot{first + 2, 10}));
  EXPECT_FALSE(cellAt(editor, 10, layout::kMapTop - 1));
  // Ten rows of 40 end at 399, so 400 is the first line below the map.
  EXPECT_FALSE(cellAt(editor, 10, layout::kMapTop + 400));
  // The palette: two columns of eight, the empty cell last.
  const int top = layout::kPanelTop + 10;
  EXPECT_EQ(brushAt(10, top + 1), '1');
  EXPECT_EQ(brushAt(10 + layout::kEntryWidth, top + 7 * layout::kEntryHeight + 1), kEmptyCell);
  // Entries run down the first column before the second, so the second starts with number 8.
  EXPECT_EQ(brushAt(10 + layout::kEntryWidth, top + 1), kCellKinds[8].character);
  EXPECT_FALSE(brushAt(10, top - 1));
  EXPECT_FALSE(findingAt(editor, layout::kFindingsX + 5, top + 1));  // the shipped level has none
  editor.paint({40, 3}, ';');
  // The 0 is the index of the first finding, not the absence of one.
  EXPECT_EQ(findingAt(editor, layout::kFindingsX + 5, top + 1), 0u);
}

TEST(EditorPicture, SmallerCellsShowTheViewInBandsOneUnderTheOther) {
  Editor editor = shippedEditor();
  Canvas canvas(layout::kWidth, layout::kHeight);
  editor.zoom(-1);
  drawEditor(editor, {}, canvas);
  ASSERT_EQ(editor.cellSize(), 20);
  EXPECT_EQ(editor.bands(), 2);
  // Two bands of 48 columns, each 48 * 20 = 960 pixels wide.
  EXPECT_EQ(editor.shownColumns(), 96);
  const MapGeometry g(editor);
  EXPECT_EQ(g.bandFirst(1), editor.firstColumn() + 48);
  const int secondTop = layout::kMapTop + 200 + layout::kBandGap;
  EXPECT_EQ(g.rowY(editor.firstColumn() + 50, 3), secondTop + 40);
  // 45 / 20 gives 2 columns into a band that starts 48 further on, so 50; 41 / 20 gives 2 rows
  // down, so row 3.
  EXPECT_EQ(cellAt(editor, 45, secondTop + 41), (CellSpot{editor.firstColumn() + 50, 3}));
  EXPECT_FALSE(cellAt(editor, 45, secondTop - 2));  // the second band's numbers
  editor.zoom(-1);
  EXPECT_EQ(editor.bands(), 3);
  EXPECT_EQ(editor.shownColumns(), 288);
}

}  // namespace
