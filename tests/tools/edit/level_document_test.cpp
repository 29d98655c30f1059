/*
 * The tests open a level file from bytes, edit one level of it and compare the bytes that would be
 * saved. Text built by levelText goes through LevelDocument::open, the chosen level is changed
 * through grid(), and fileBytes() gives the whole file back. What was not edited must come back
 * byte for byte, apart from line ends, which are saved as CR LF.
 */
#include "level_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `levels` levels of ten lines each, every line `fill` but for the level's
// number at its first cell, ended by `end`.
std::string levelText(int levels, const std::string& end, char fill = '.') {
  // With CR LF a line takes 646 + 2 = 648 bytes, the figure the offsets below count with. The
  // level number is a single digit, so `levels` must stay at 9 or below.
  std::string text;
  for (int level = 1; level <= levels; ++level) {
    for (int row = 1; row <= 10; ++row) {
      std::string line(646, fill);
      line[0] = static_cast<char>('0' + level);
      text += line + end;
    }
  }
  return text;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// For cases that must open. Tests of a refusal call LevelDocument::open themselves, since there is
// then no document to move out.
LevelDocument opened(const std::string& text, int level) {
  std::string why;
  std::optional<LevelDocument> doc = LevelDocument::open(bytesOf(text), level, why);
  EXPECT_TRUE(doc) << why;
  return std::move(*doc);
}

TEST(LevelDocument, SavesTheFileAsItWasWhenNothingChanged) {
  const std::string text = levelText(3, "\r\n");
  const LevelDocument doc = opened(text, 2);
  EXPECT_EQ(doc.levelCount(), 3);
  EXPECT_EQ(doc.bareLineFeeds(), 0);
  EXPECT_EQ(doc.fileBytes(), bytesOf(text));
}

TEST(LevelDocument, APaintedCellChangesOneByteOfItsLevelAlone) {
  const std::string text = levelText(3, "\r\n");
  LevelDocument doc = opened(text, 2);
  doc.grid().set(100, 7, '1');
  std::string expected = text;
  // Ten lines of level 1 and six rows of level 2 come before row 7, and column 100 is offset 99:
  // 16 * 648 + 99 = 10467.
  expected[static_cast<size_t>((10 + 6) * 648 + 99)] = '1';
  EXPECT_EQ(doc.fileBytes(), bytesOf(expected));
}

TEST(LevelDocument, LineFeedsAloneAreCountedAndSavedAsCarriageReturnLineFeed) {
  const LevelDocument doc = opened(levelText(2, "\n"), 1);
  EXPECT_EQ(doc.bareLineFeeds(), 20);
  EXPECT_EQ(doc.fileBytes(), bytesOf(levelText(2, "\r\n")));
}

TEST(LevelDocument, ShortLinesAreFilledWithEmptyCellsAndUnreadableCellsEmptied) {
  std::string text = levelText(1, "\r\n");
  text.replace(0, 646, "1, \"1");  // a comma, a blank and a quote in a short first line
  const LevelDocument doc = opened(text, 1);
  // The five characters left are 1, comma, blank, quote and 1. The middle three are emptied and
  // counted; the 641 cells filled in behind them are not counted.
  EXPECT_EQ(doc.grid().rows[0], "1...1" + std::string(641, '.'));
  EXPECT_EQ(doc.cellsMadeEmpty(), 3);
}

TEST(LevelDocument, TheLevelAfterTheLastIsAFreshOneAddedToTheFile) {
  const std::string text = levelText(1, "\r\n");
  const LevelDocument doc = opened(text, 2);
  EXPECT_EQ(doc.levelCount(), 2);
  EXPECT_EQ(doc.grid(), LevelGrid::fresh());
  const std::vector<uint8_t> saved = doc.fileBytes();
  ASSERT_EQ(saved.size(), 20u * 648);
  EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 10 * 648), bytesOf(text));
}

TEST(LevelDocument, ANewFileHoldsOneFreshLevel) {
  const LevelDocument doc = opened("", 1);
  EXPECT_EQ(doc.levelCount(), 1);
  EXPECT_EQ(doc.grid().rows[9], std::string(646, '1'));
  EXPECT_EQ(doc.grid().rows[0], std::string(646, '.'));
}

TEST(LevelDocument, LevelsTheFileCannotHaveAreRefused) {
  std::string why;
  // The file has two levels, so 3 could be added but 4 would leave a gap.
  EXPECT_FALSE(LevelDocument::open(bytesOf(levelText(2, "\r\n")), 4, why));
  EXPECT_NE(why.find("levels 1 to 2"), std::string::npos) << why;
  // Five lines of a third level: no new level can follow them.
  const std::string partial = levelText(2, "\r\n") + levelText(1, "\r\n").substr(0, 5 * 648);
  EXPECT_FALSE(LevelDocument::open(bytesOf(partial), 3, why));
  EXPECT_NE(why.find("level of 5 lines"), std::string::npos) << why;
  // The partial level stays in the file, as it was, when another is edited.
  EXPECT_EQ(opened(partial, 2).fileBytes(), bytesOf(partial));
}

TEST(LevelDocument, ChoosingAnotherLevelKeepsTheEditsOfTheFirst) {
  LevelDocument doc = opened(levelText(2, "\r\n"), 1);
  doc.grid().set(5, 5, '>');
  std::string why;
  ASSERT_TRUE(doc.selectLevel(2, why));
  EXPECT_EQ(doc.grid().at(1, 1), '2');
  ASSERT_TRUE(doc.selectLevel(1, why));
  EXPECT_EQ(doc.grid().at(5, 5), '>');
}

TEST(LevelDocument, AFileWithoutAFinalLineEndKeepsItsLastLine) {
  std::string text = levelText(1, "\r\n");
  // Takes off the last CR LF; saving puts it back.
  text.resize(text.size() - 2);
  const LevelDocument doc = opened(text, 1);
  EXPECT_EQ(doc.levelCount(), 1);
  EXPECT_EQ(doc.fileBytes(), bytesOf(levelText(1, "\r\n")));
}

}  // namespace
