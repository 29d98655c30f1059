#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

INSTANTIATE_TEST_SUITE_P(Shipped, LevelShippedTest, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           std::string name = scriptName(info.param);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
