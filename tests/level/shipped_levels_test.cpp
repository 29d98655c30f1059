#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/game_loop_harness.h"
#include "platform/text_input.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A level of a shipped file and the committed play script that finishes it.
struct ShippedLevel {
  std::string file;
  int level = 0;
  int levelCount = 0;
};

// Every level of every episode in the built episode list, and default.LEV.
std::vector<ShippedLevel> shippedLevels() {
  std::vector<std::string> files;
  TextInput list(fileBytes(fs::path(FROSTOPIA_GAME_DIR) / "episode.lst"));
  while (!list.atEnd()) {
    list.readItem();  // the title
    files.push_back(withoutTrailingBlanks(TextInput::fitted(list.readItem(), 12)));
  }
  files.push_back("default.LEV");
  std::vector<ShippedLevel> levels;
  for (const std::string& file : files) {
    TextInput lines(fileBytes(fs::path(FROSTOPIA_GAME_DIR) / file));
    int count = 0;
    while (!lines.atEnd()) {
      lines.readItem();
      ++count;
    }
    for (int n = 1; n <= count / 10; ++n) levels.push_back({file, n, count / 10});
  }
  return levels;
}

void PrintTo(const ShippedLevel& level, std::ostream* os) { *os << level.file << " level " << level.level; }

std::string scriptName(const ShippedLevel& level) {
  return fs::path(level.file).stem().string() + "-" + std::to_string(level.level) + ".play";
}

class LevelShippedTest : public ::testing::TestWithParam<ShippedLevel> {};

// The hero enters the level from the last view of the one before, as in an
// episode, and the script takes it on to the next level's greeting or, in
// the last level, to the goal.
TEST_P(LevelShippedTest, PlayScriptFinishesTheLevel) {
  const ShippedLevel& level = GetParam();
  const fs::path script = fs::path(FROSTOPIA_SOURCE_DIR) / "tests/level/plays" / scriptName(level);
  ASSERT_TRUE(fs::exists(script)) << script;

  GameLoopHarness harness("shipped-" + scriptName(level));
  fs::copy_file(fs::path(FROSTOPIA_GAME_DIR) / level.file, harness.dir() / "test.lev");
  const GameState start{280, -100, 647, 0, 0, static_cast<double>(level.level - 1)};
  const LoopRun run = harness.run(start, 1, fileText(script));

  if (level.level == level.levelCount) {
    EXPECT_EQ(run.cause, "goal");
  } else {
    EXPECT_EQ(run.cause, "");
    const std::string next = " " + std::to_string(level.level + 1) + " ";
    bool greeted = false;
    for (size_t i = 0; i + 1 < run.printed.size(); ++i) {
      greeted = greeted || (run.printed[i] == "Welcome to level" && run.printed[i + 1] == next);
    }
    EXPECT_TRUE(greeted) << "no greeting for level" << next;
  }
}

// The ten rows of one level of a shipped file.
std::vector<std::string> levelRows(const ShippedLevel& level) {
  TextInput lines(fileBytes(fs::path(FROSTOPIA_GAME_DIR) / level.file));
  std::vector<std::string> rows;
  for (int n = 1; n <= 10 * level.level; ++n) {
    const std::string row = lines.readItem();
    if (n > 10 * (level.level - 1)) rows.push_back(row);
  }
  return rows;
}

bool isGround(char c) { return c == '1' || c == '3'; }  // wall, crumbling block

// The row stood on in a column (1 to 10): the top of the ground rising from
// the bottom row, with three cells clear above it; 0 when there is none.
int standingRow(const std::vector<std::string>& rows, size_t column) {
  int row = 10;
  if (!isGround(rows[9][column])) return 0;
  while (row > 1 && isGround(rows[row - 2][column])) --row;
  for (int above = std::max(1, row - 3); above < row; ++above) {
    if (isGround(rows[above - 1][column])) return 0;
  }
  return row;
}

// Every level has a save point and ground to stand on at three heights or
// more, each along four columns or more.
TEST_P(LevelShippedTest, LevelHasASavePointAndGroundAtThreeHeights) {
  const std::vector<std::string> rows = levelRows(GetParam());
  bool save = false;
  for (const std::string& row : rows) save = save || row.find('6') != std::string::npos;
  EXPECT_TRUE(save);

  std::set<int> heights;
  int run = 0;
  int last = 0;
  for (size_t c = 0; c < rows[0].size(); ++c) {
    const int row = standingRow(rows, c);
    run = row != 0 && row == last ? run + 1 : 1;
    last = row;
    if (row != 0 && run >= 4) heights.insert(row);
  }
  EXPECT_GE(heights.size(), 3u);
}

// Across the episodes every cell that acts in play is met somewhere.
TEST(LevelShipped, EpisodesUseEveryKindOfActiveCell) {
  std::string cells;
  for (const ShippedLevel& level : shippedLevels()) {
    if (level.file == "default.LEV") continue;
    for (const std::string& row : levelRows(level)) cells += row;
  }
  for (char kind : std::string("1345:;<=>6")) EXPECT_NE(cells.find(kind), std::string::npos) << kind;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelShippedTest, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           std::string name = scriptName(info.param);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
