/*
 * Tests the editor's model without a window: painting, undo, column edits, findings, map image and
 * zoom, then the start position for trying out a level and the command line. The fixture opens
 * level 1 of the shipped file from memory and gives the editor a temporary path to save to, so the
 * shipped file stays as it is. Tests compare the editor's bytes or grid with the state from before
 * the edits. Columns and rows count from 1 in cells, but from 0 in the grid's row strings.
 */
#include "editor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "edit_command_line.h"
#include "play_position.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> shippedLevels() {
  std::ifstream in(fs::path(FROSTOPIA_GAME_DIR) / "firstfr.lev", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = fs::temp_directory_path() / ("frostopia2-editor-" + std::to_string(::getpid()) + ".lev");
    original_ = shippedLevels();
    std::string why;
    auto doc = LevelDocument::open(original_, 1, why);
    ASSERT_TRUE(doc) << why;
    editor_.emplace(std::move(*doc), file_, FROSTOPIA_GAME_DIR);
  }
  // Only a test that saves creates the file; removing one that does not exist is no error.
  void TearDown() override { fs::remove(file_); }
  Editor& e() { return *editor_; }
  fs::path file_;
  std::vector<uint8_t> original_;
  // Optional because an Editor is built from an opened document, which exists only once SetUp has
  // run.
  std::optional<Editor> editor_;
};

TEST_F(EditorTest, PaintUndoRedoAndSaveChangeOnlyThePaintedCell) {
  e().setBrush('=');
  e().setCursor({40, 8});
  e().paintAtCursor();
  EXPECT_TRUE(e().modified());
  e().undo();
  EXPECT_EQ(e().fileBytes(), original_);
  e().redo();
  ASSERT_TRUE(e().save());
  EXPECT_FALSE(e().modified());
  std::ifstream in(file_, std::ios::binary);
  const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(saved.size(), original_.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    // A row takes 648 bytes, its 646 cells and two more, so column 40 of row 8 is byte 7 * 648 +
    // 39 = 4575.
    EXPECT_EQ(saved[i], i == 7 * 648 + 39 ? '=' : original_[i]) << "byte " << i;
  }
}

TEST_F(EditorTest, AStrokeOfManyCellsIsOneStepOfTheHistory) {
  e().beginStroke();
  for (int c = 50; c < 60; ++c) e().paint({c, 3}, '1');
  e().endStroke();
  // One undo must take back ten cells; without the stroke around them, each paint could be a step
  // of its own.
  e().undo();
  EXPECT_EQ(e().fileBytes(), original_);
}

TEST_F(EditorTest, InsertAndDeleteWorkOnTheSelectedColumns) {
  e().setCursor({100, 1});
  e().markCorner();
  e().setCursor({104, 5});
  // A copy, so the edits that follow do not change it.
  const LevelGrid before = e().grid();
  e().insertColumns();
  // Columns 100 to 104 are selected, so five go in and old column 100 moves to 105. Row 9 moves
  // too, though the corners are in rows 1 and 5: whole columns count, not the marked rows.
  EXPECT_EQ(e().grid().at(105, 9), before.at(100, 9));
  EXPECT_EQ(e().grid().at(102, 9), '.');
  e().setCursor({100, 1});
  e().markCorner();
  e().setCursor({104, 1});
  e().deleteColumns();
  for (int r = 0; r < LevelGrid::kRows; ++r) {
    // As before, but for the last five columns, which the insert pushed off.
    EXPECT_EQ(e().grid().rows[r].substr(0, 641), before.rows[r].substr(0, 641));
    // A row keeps its 646 cells: the delete pulls the rest left and fills the end with empty
    // cells.
    EXPECT_EQ(e().grid().rows[r].substr(641), ".....");
  }
}

TEST_F(EditorTest, FillCopyAndPaste) {
  e().setCursor({200, 2});
  e().markCorner();
  e().setCursor({202, 3});
  e().setBrush('3');
  e().fillSelection();
  EXPECT_EQ(e().grid().at(201, 3), '3');
  EXPECT_FALSE(e().selection());  // the fill ends it
  e().setCursor({200, 2});
  e().markCorner();
  e().setCursor({202, 3});
  e().copyColumns();
  e().clearSelection();
  e().setCursor({300, 1});
  e().pasteColumns();
  // The paste starts at column 300, so this is copied column 202. The 3 keeps its row 2 although
  // the cursor is in row 1, as whole columns are copied.
  EXPECT_EQ(e().grid().at(302, 2), '3');
  EXPECT_EQ(e().grid().at(303, 2), '.');
}

TEST_F(EditorTest, TheChecksFindingsFollowTheEditsAndSelectTheirCell) {
  EXPECT_TRUE(e().findings().empty());
  e().setBrush(';');  // an upper beam end with no lower one below it
  e().paint({77, 2}, ';');
  ASSERT_FALSE(e().findings().empty());
  // Moves the cursor away first, so that reaching the finding is the work of nextFinding.
  e().setCursor({1, 1});
  e().nextFinding(1);
  EXPECT_EQ(e().cursor(), (CellSpot{77, 2}));
  e().undo();
  EXPECT_TRUE(e().findings().empty());
}

TEST_F(EditorTest, TheMapIsTheGamesDrawingOfTheLevel) {
  const ScreenImage& map = e().mapImage();
  EXPECT_EQ(map.width, 646 * 20);
  EXPECT_EQ(map.height, 200);
  const uint8_t floor = map.pixels[static_cast<size_t>(190) * map.width + 5];
  e().paint({1, 10}, '.');
  EXPECT_NE(e().mapImage().pixels[static_cast<size_t>(190) * map.width + 5], floor);
}

TEST_F(EditorTest, ZoomKeepsTheCursorShown) {
  e().setMapArea(960, 422, 10);
  e().setCursor({600, 1});
  // Two steps out and three in: cells start at 40 pixels, so the last step finds the largest size
  // already reached and changes nothing.
  for (int step : {-1, -1, 1, 1, 1}) {
    e().zoom(step);
    EXPECT_GE(e().cursor().column, e().firstColumn());
    EXPECT_LT(e().cursor().column, e().firstColumn() + e().shownColumns());
  }
  EXPECT_EQ(e().cellSize(), 40);
}

TEST(TestStart, TheHeroComesDownOverTheColumnInTheViewThatShowsIt) {
  struct Case {
    int column, scroll, x;
  };
  // Views start every 14 columns, and x grows by 20 a column: column 30 is the second of the third
  // view, so scroll 17 + 2 * 14 = 45 and x 20. The last view covers columns 631 to 644, so 646 and
  // 900 are held at its right edge, x 260, and -5 counts as column 1.
  for (const Case& c : {Case{1, 17, 0}, Case{14, 17, 260}, Case{15, 31, 0}, Case{30, 45, 20},
                        Case{646, 647, 260}, Case{-5, 17, 0}, Case{900, 647, 260}}) {
    const TestStart start = testStartAt(c.column);
    EXPECT_EQ(start.scrollColumn, c.scroll) << c.column;
    EXPECT_EQ(start.playerX, c.x) << c.column;
  }
}

TEST(TestStart, TheHerosCellIsUnderTheMiddleOfItsFeet) {
  EXPECT_EQ(heroCellAt(2, 103, 17), (CellSpot{2, 8}));  // on row 9, its middle at x 20
  // The middle is 18 pixels right of x: 262 + 18 = 280, which is 14 cells on. Scroll 31 shows
  // column 15 first, so the cell is in column 29.
  EXPECT_EQ(heroCellAt(262, 103, 31), (CellSpot{29, 8}));
  EXPECT_EQ(heroCellAt(100, 400, 45), (CellSpot{34, 10}));  // fallen: the bottom row
  // A height above the map is held at row 1, as one below it is at row 10.
  EXPECT_EQ(heroCellAt(0, -100, 17), (CellSpot{1, 1}));
}

TEST(EditCommandLine, TakesOneFileALevelAndAGameDirectory) {
  std::string message;
  const auto line = parseEditCommandLine({"a.lev", "--level", "3", "--dir", "game"}, message);
  ASSERT_TRUE(line) << message;
  EXPECT_EQ(line->levelFile, "a.lev");
  EXPECT_EQ(line->level, 3);
  EXPECT_EQ(line->gameDir, "game");
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{}, {"a.lev", "b.lev"}, {"a.lev", "--level"}, {"a.lev", "--level", "0"},
        {"a.lev", "--level", "2x"}, {"a.lev", "--level", "99999999999"}, {"a.lev", "--fast"}, {""},
        {"a.lev", ""}}) {
    // back() on an empty vector is undefined, so the case without arguments is printed as empty
    // text.
    EXPECT_FALSE(parseEditCommandLine(wrong, message)) << (wrong.empty() ? "" : wrong.back());
  }
  // Help is accepted without a level file, which is otherwise required.
  EXPECT_TRUE(parseEditCommandLine({"--help"}, message)->help);
  // What the command line echoes reaches the terminal as plain text, cut short.
  for (const std::vector<std::string>& hostile :
       {std::vector<std::string>{"a.lev", "--\x1b]0;owned\x07" + std::string(5000, 'x')},
        {"a.lev", "--level", "\x1b[2J" + std::string(5000, '9')}}) {
    EXPECT_FALSE(parseEditCommandLine(hostile, message));
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    // The escape byte must appear as the four visible characters \x1B.
    EXPECT_NE(message.find("\\x1B"), std::string::npos) << message;
    EXPECT_LT(message.size(), 200u);
  }
}

}  // namespace
