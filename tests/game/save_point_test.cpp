#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/game_loop_harness.h"
#include "formats/save_file.h"
#include "support/game_run.h"

namespace {

// A floor in row 8; save points (code 5) over the hero's height in columns
// 1 to 8 and, after a gap, in 13 and 14.
LevelText savePointLevel() {
  LevelText level = LevelText().fill(1, 646, 8, '1');
  for (int row = 5; row <= 7; ++row) level.fill(1, 8, row, '6').fill(13, 14, row, '6');
  return level;
}

std::vector<double> timesOf(GameLoopHarness& game, const std::string& text) {
  std::vector<double> times;
  std::ifstream in(game.dir() / "trace.jsonl");
  for (std::string line; std::getline(in, line);) {
    if (traceField(line, "ev") == "\"print\"" && traceField(line, "text") == "\"" + text + "\"") {
      times.push_back(traceNumber(line, "t"));
    }
  }
  return times;
}

TEST(SavePoint, OpensTheSaveScreenAfterTheGraceFramesAndOncePerVisit) {
  GameLoopHarness game("savepoint");
  game.writeLevels({savePointLevel()});
  GameState start = standingAt(2);
  const LoopRun run = game.run(start, 1,
                               "3.5 tap Enter\n3.8 type Ice\n4.2 tap Enter\n"  // first visit: save
                               "12.0 tap Esc\n"  // second visit: cancel
                               "16.0 quit\n");
  const std::vector<double> opened = timesOf(game, "SAVE GAME");
  ASSERT_EQ(opened.size(), 2u);
  const auto framesBefore = std::count_if(run.frames.begin(), run.frames.end(),
                                          [&](const FrameEvent& f) { return f.t < opened[0]; });
  EXPECT_EQ(framesBefore, 100);
  EXPECT_GT(opened[1], 4.2);
  EXPECT_LT(opened[1], 12.0);
  EXPECT_GT(run.frames.back().t, 13.0);  // play went on after each screen

  // The slot holds the game as it stood in frame 101, and the game went on from it.
  const Files files(game.dir());
  EXPECT_EQ(readSlotNames(files)[0], "Ice       ");
  const SavedGame saved = readSlot(files, 1);
  EXPECT_EQ(saved.levelFileName, "test.lev    ");
  EXPECT_EQ(saved.state.scrollColumn.bits(), 17.0f);
  EXPECT_EQ(saved.state.levelNumber.bits(), 1.0f);
  EXPECT_EQ(saved.state.playerY.bits(), run.frame(100).playerY);
  EXPECT_EQ(saved.state.playerX.bits(), run.frame(100).playerX);
  EXPECT_EQ(std::filesystem::file_size(game.dir() / "MIRDU.SAV"), 47u);
}

}  // namespace
