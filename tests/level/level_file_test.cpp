/*
 * Checks how a level is read from a text file into the level store, and how single tiles are then
 * read and changed. A level is ten lines, which go to rows 1 to 10 of 646 characters, while row 0
 * stays outside the file's reach. The fixture gives each test its own directory and Program; a
 * test writes test.lev there, calls loadLevel and compares whole rows. Numbers passed as a Single
 * may be written back: loadLevel lowers the level to one the file has, and setTile limits the
 * code.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "platform/game_error.h"
#include "game/program.h"
#include "support/test_host.h"
#include "shell/shell_screens.h"

namespace fs = std::filesystem;

namespace {

// Line i of a test level file: its number, then its own letter repeated.
std::string numberedLine(int i) {
  return std::to_string(i) + std::string(20, static_cast<char>('a' + (i - 1) % 26));
}

std::string linesText(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += numberedLine(i) + "\r\n";
  return text;
}

class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep tests that run at the same time out of each other's
    // directories.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("frostopia-levels-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A parameterised test's name holds a slash, as in LimitsAndRounds/0, so the path can be more
    // than one directory deep.
    fs::create_directories(dir);
    test = std::make_unique<TestMachine>(dir);
    program = std::make_unique<Program>(test->machine, shellScreens());
    // Padded with blanks to 12 characters and in capitals, while the file on disk is test.lev:
    // every load here also relies on the name being trimmed and matched in any case.
    program->levelFileName = "TEST.LEV    ";
  }
  void TearDown() override { fs::remove_all(dir); }

  void writeLevelFile(const std::string& text) {
    // Binary mode keeps CR LF as written. The unnamed stream closes at the end of the statement,
    // so the text is in the file before a load follows.
    std::ofstream(dir / "test.lev", std::ios::binary) << text;
  }
  std::string row(int r) const { return program->levelStore.row(r); }
  // Row r holds line i of numberedLine, filled with blanks.
  void expectRowIsLine(int r, int i) const {
    EXPECT_EQ(row(r), numberedLine(i) + std::string(646 - numberedLine(i).size(), ' ')) << "row " << r;
  }
  void expectLevel(int level) const {
    for (int r = 1; r <= 10; ++r) expectRowIsLine(r, 10 * (level - 1) + r);
  }

  fs::path dir;
  std::unique_ptr<TestMachine> test;
  std::unique_ptr<Program> program;
};

TEST_F(LevelFileTest, StoreStartsWithDotsAboveBlankRows) {
  EXPECT_EQ(row(0), std::string(646, '.'));
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(row(r), std::string(646, ' '));
}

// A file of so many lines, the level asked for, the level whose lines must end up in the rows, and
// the number left in the caller's variable.
struct ShortFileCase {
  int lines;
  double asked;
  int loadedLevel;
  double numberAfter;
};

class LevelFileShortTest : public LevelFileTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(LevelFileShortTest, LoadsLastCompleteLevelAndLowersTheNumber) {
  const ShortFileCase& c = GetParam();
  writeLevelFile(linesText(c.lines));
  Single level = c.asked;
  loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
  // The expected number goes through Single as well, because a value such as 1.9 is not the same
  // in single and double precision.
  EXPECT_EQ(double(level), double(Single(c.numberAfter)));
  expectLevel(c.loadedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileShortTest,
    ::testing::Values(ShortFileCase{20, 1, 1, 1}, ShortFileCase{20, 2, 2, 2}, ShortFileCase{20, 3, 2, 2},
                      ShortFileCase{25, 2, 2, 2}, ShortFileCase{25, 3, 2, 2}, ShortFileCase{30, 3, 3, 3},
                      ShortFileCase{30, 1e6, 3, 3}, ShortFileCase{30, 1e30, 3, 3},
                      ShortFileCase{30, std::numeric_limits<double>::infinity(), 3, 3},
                      // Not whole: the counting loop loads level floor(n) and
                      // lowers n by whole steps only when the file runs short.
                      ShortFileCase{30, 2.5, 2, 2.5}, ShortFileCase{20, 3.75, 2, 2.75},
                      ShortFileCase{20, 1.9, 1, 1.9}));

TEST_F(LevelFileTest, NoCompleteLevelLeavesThePartialLinesInTheFirstRows) {
  writeLevelFile(linesText(20));
  Single level = 2;
  loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
  writeLevelFile(linesText(4));
  level = 3;
  loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
  EXPECT_EQ(static_cast<double>(level), 0);
  for (int r = 1; r <= 4; ++r) expectRowIsLine(r, r);
  for (int r = 5; r <= 10; ++r) expectRowIsLine(r, 10 + r);
}

TEST_F(LevelFileTest, LevelZeroOrLessOrNaNReadsNothing) {
  writeLevelFile(linesText(20));
  for (double asked : {0.0, -4.0, 0.5, std::nan("")}) {
    Single level = asked;
    loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
    // NaN is not equal to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(asked) ? std::isnan(double(level)) : double(level) == asked);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(row(r), std::string(646, ' '));
  }
}

TEST_F(LevelFileTest, MissingFileIsError53) {
  // SetUp leaves the directory empty and nothing is written here, so there is no file to open.
  Single level = 1;
  try {
    loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_EQ(e.number, 53);
  }
}

TEST_F(LevelFileTest, LineRulesShortLongCommaBlanksAndLineFeeds) {
  std::vector<std::string> lines(10, "1");
  lines[0] = "short";
  lines[1] = std::string(646, '2') + "cut";
  lines[2] = "   leading";
  lines[3] = "ab\ncd";  // a lone line feed is dropped
  lines[4] = "before,after";
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  writeLevelFile(text);
  Single level = 1;
  loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
  // Takes at most 646 characters: the unsigned subtraction would wrap round for a longer string.
  auto filled = [](const std::string& s) { return s + std::string(646 - s.size(), ' '); };
  EXPECT_EQ(row(1), filled("short"));
  EXPECT_EQ(row(2), std::string(646, '2'));
  EXPECT_EQ(row(3), filled("leading"));
  EXPECT_EQ(row(4), filled("abcd"));
  // The comma ends the item: the rest of the line is the next row and every
  // later row shifts down by one.
  EXPECT_EQ(row(5), filled("before"));
  EXPECT_EQ(row(6), filled("after"));
  for (int r = 7; r <= 10; ++r) EXPECT_EQ(row(r), filled("1"));
}

TEST_F(LevelFileTest, FileNameIsUsedWithoutTrailingBlanksAndAnyCase) {
  writeLevelFile(linesText(10));
  program->levelFileName = "Test.Lev    ";
  Single level = 1;
  loadLevel(program->machine.files, program->levelFileName, program->levelStore, level);
  expectLevel(1);
}

struct TileCase {
  double column, row;
  int code;
};

class LevelTileAtTest : public LevelFileTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(LevelTileAtTest, LimitsAndRounds) {
  // A tile's code is its character less 49: '1' gives 0, '>' 13, '?' 14, '5' 4, a blank -17 and
  // the dots of row 0 give -3.
  program->levelStore.row(10) = std::string(646, '1');
  program->levelStore.setCell(1, 1, '?');
  program->levelStore.setCell(2, 2, '>');
  program->levelStore.setCell(1, 646, '5');
  Single column = GetParam().column, rowValue = GetParam().row;
  EXPECT_EQ(tileAt(program->levelStore, column, rowValue), GetParam().code);
  // The limited and rounded column is not written back to the caller.
  EXPECT_EQ(double(column), double(Single(GetParam().column)));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelTileAtTest,
                         ::testing::Values(TileCase{5, -3, -3}, TileCase{5, 0, -3}, TileCase{5, 0.5, -3},
                                           TileCase{5, 12, 0}, TileCase{5, 10, 0}, TileCase{0.4, 1, 14},
                                           TileCase{-100, 1, 14}, TileCase{1.5, 1.5, 13},
                                           TileCase{2.5, 2.5, 13}, TileCase{2, 3, -17},
                                           TileCase{646.5, 1, 4}, TileCase{646, 1, 4}));

TEST_F(LevelFileTest, ColumnPastTheRowIsError5) {
  // 646.6 rounds to 647, the first column past the end. Unlike a column that is too low, it is an
  // error and is not limited.
  for (double column : {646.6, 647.0, 5000.0}) {
    try {
      tileAt(program->levelStore, column, 1);
      FAIL() << column;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number, 5);
    }
    // setTile can change its code argument, so it needs a variable here.
    Single code = 0;
    try {
      setTile(program->levelStore, column, 1, code);
      FAIL() << column;
    } catch (const GameError& e) {
      EXPECT_EQ(e.number, 5);
    }
  }
}

struct SetTileCase {
  double column, row, code;
  int storedRow, storedColumn;
  unsigned char stored;
  double codeAfter;
};

class LevelSetTileTest : public LevelFileTest, public ::testing::WithParamInterface<SetTileCase> {};

TEST_P(LevelSetTileTest, StoresTheCharacterAndLimitsTheCode) {
  const SetTileCase& c = GetParam();
  Single code = c.code;
  setTile(program->levelStore, c.column, c.row, code);
  EXPECT_EQ(program->levelStore.cell(c.storedRow, c.storedColumn), c.stored);
  EXPECT_EQ(double(code), c.codeAfter);
}

// The character is the code plus 49, rounded after the sum: 0.5 gives 49.5, then 50, which is '2'.
// Codes stop at 206, since 206 + 49 is 255, the largest byte; 300 is lowered to that for the
// caller too, while a fraction such as 0.5 is left as it was. Row 11 is stored in row 10 and
// column 0 in column 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSetTileTest,
    ::testing::Values(SetTileCase{3, 4, 300, 4, 3, 255, 206}, SetTileCase{3, 4, 206, 4, 3, 255, 206},
                      SetTileCase{3, 4, 100, 4, 3, 149, 100}, SetTileCase{3, 4, -3, 4, 3, '.', -3},
                      SetTileCase{3, 4, 0.5, 4, 3, '2', 0.5}, SetTileCase{3, 4, 1.5, 4, 3, '2', 1.5},
                      SetTileCase{3, 4, -0.5, 4, 3, '0', -0.5},
                      SetTileCase{0, 11, 13, 10, 1, '>', 13}, SetTileCase{7.5, 2.5, 2, 2, 8, '3', 2}));

}  // namespace
