/*
 * Plays the game loop from scripts of timed key presses and checks what the typed cheat codes do.
 * Each script line holds a time in seconds, a command and its argument; the harness returns the
 * frames and printed texts of the run, and leaves a trace file for details such as position and
 * colour. MOJOON has to be typed before the other codes work, so nearly every script begins with
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/game_loop_harness.h"
#include "support/game_run.h"

namespace {

LevelText floorLevel() { return LevelText().fill(1, 646, 8, '1'); }

// The trace the harness wrote for its last run.
GameRun traceOf(GameLoopHarness& game) {
  // A trace file that cannot be opened gives an empty trace and no error, so a test has to check
  // that it found something.
  GameRun run;
  std::ifstream in(game.dir() / "trace.jsonl");
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  return run;
}

// The texts of `run` that are among `wanted`, in order.
std::vector<std::string> only(const std::vector<std::string>& printed,
                              const std::vector<std::string>& wanted) {
  // Order and repeats are kept and a text must match in full, so comparing the result checks both
  // the sequence and the count.
  std::vector<std::string> found;
  for (const auto& text : printed) {
    if (std::find(wanted.begin(), wanted.end(), text) != wanted.end()) found.push_back(text);
  }
  return found;
}

// scrollColumn of the frames, consecutive repeats dropped.
std::vector<float> viewPositions(const LoopRun& run) {
  std::vector<float> columns;
  for (const FrameEvent& f : run.frames) {
    if (columns.empty() || columns.back() != f.scrollColumn) columns.push_back(f.scrollColumn);
  }
  return columns;
}

// Only neighbouring repeats are dropped: a level that is left and entered again appears twice.
std::vector<float> levelNumbers(const LoopRun& run) {
  std::vector<float> levels;
  for (const FrameEvent& f : run.frames) {
    if (levels.empty() || levels.back() != f.levelNumber) levels.push_back(f.levelNumber);
  }
  return levels;
}

// The texts of a pair have equal length, so either one fully covers the other when printed at the
// same place. The padding is part of the match.
const std::string kOn = " MOJOON ENABLED          ";
const std::string kOff = " MOJOON DISABLED         ";
const std::string kFly = "Mirdu learned to fly   ";
const std::string kLand = "Mirdu forgot how to fly";

TEST(CheatCodes, TheSwitchCodeTogglesAndGatesTheOthers) {
  GameLoopHarness game("cheatswitch");
  game.writeLevels({floorLevel()});
  // QXSKY+ is tried four times, but kFly is expected once: the first try comes before cheats are
  // on, the second is split by the Down key, and the last follows the code that turns them off.
  const LoopRun run = game.run(standingAt(2), 1,
                               "1.0 type QXSKY+\n"                           // ignored: cheats off
                               "1.5 type mojoon\n"                           // lower case works
                               "2.0 type QXS\n2.2 tap Down\n2.3 type KY+\n"  // broken up: no code
                               "2.8 type qxsky+\n"
                               "3.3 type QXSKY-\n"
                               "3.8 type MoJoOn\n"
                               "4.3 type QXSKY+\n"  // off again
                               "4.8 quit\n");
  EXPECT_EQ(only(run.printed, {kOn, kOff, kFly, kLand}),
            std::vector<std::string>({kOn, kFly, kLand, kOff}));
  // cheatLength is 0 while cheats are off and 6 while they are on.
  EXPECT_EQ(game.program().cheatLength, 0);
  const auto messages = traceOf(game).events("print");
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& line) {
    return traceNumber(line, "row") == 2 && traceNumber(line, "col") == 2 &&
           traceNumber(line, "colour") == 10 && traceField(line, "text") == "\"" + kOff + "\"";
  }));
}

TEST(CheatCodes, CheatModeOutlivesTheGameLoop) {
  GameLoopHarness game("cheatsurvives");
  game.writeLevels({floorLevel()});
  game.run(standingAt(2), 1, "1.0 type MOJOON\n1.6 tap Esc\n");
  EXPECT_EQ(game.program().cheatLength, 6);
  // The machine's clock runs on between runs, so the second script must count its times from the
  // present moment, not from zero.
  const double t = timeToSeconds(game.machine().now());
  const LoopRun second =
      game.run(standingAt(2), 1,
               std::to_string(t + 1.0) + " type QXSKY+\n" + std::to_string(t + 1.6) + " quit\n");
  EXPECT_EQ(only(second.printed, {kFly}), std::vector<std::string>({kFly}));
}

TEST(CheatCodes, JumpSnapsToAViewPosition) {
  GameLoopHarness game("cheatjump");
  game.writeLevels({floorLevel()});
  std::string script = "1.0 type MOJOON\n";
  // The inputs are ordered so that each jump changes the view, since repeats would vanish from
  // viewPositions. A position goes up to the next view, 17 + 14 x k, within 17 to 647: 100 gives
  // 101, 5 gives 17 and 700 gives 647. The first 17 in the expected list is the starting view.
  const char* positions[] = {"100", "5", "700", "100.7", "1E30", "-1E30"};
  double t = 1.5;
  for (const char* p : positions) {
    script += std::to_string(t) + " type QXJUMP\n" + std::to_string(t + 0.4) + " type " + p + "\n" +
              std::to_string(t + 0.8) + " tap Enter\n";
    t += 1.0;
  }
  script += std::to_string(t + 0.5) + " quit\n";
  const LoopRun run = game.run(standingAt(2), 1, script);
  EXPECT_EQ(viewPositions(run), std::vector<float>({17, 101, 17, 647, 101, 647, 17}));
  EXPECT_EQ(run.cause, "");  // still running when the script ended
  EXPECT_GT(run.frames.back().t, t);
  EXPECT_EQ(std::count(run.printed.begin(), run.printed.end(), "Level position? "), 6);
}

TEST(CheatCodes, GotoWarpsToTheLevelAndAsksAgainForLetters) {
  GameLoopHarness game("cheatgoto");
  game.writeLevels({floorLevel(), floorLevel(), floorLevel(), floorLevel()});
  const LoopRun run =
      game.run(standingAt(2), 1,
               "1.0 type MOJOON\n"
               "1.5 type QXGOTO\n1.9 type 3\n2.0 tap Enter\n"
               "3.0 type QXGOTO\n3.4 type abc\n3.6 tap Enter\n3.8 type 2\n3.9 tap Enter\n"
               "5.0 quit\n");
  EXPECT_EQ(levelNumbers(run), std::vector<float>({1, 3, 2}));
  const std::vector<std::string> greeting = {"Welcome to level", " 3 "};
  // Searching for the two texts as a sequence proves that the number was printed right after the
  // greeting, not somewhere else.
  EXPECT_NE(std::search(run.printed.begin(), run.printed.end(), greeting.begin(), greeting.end()),
            run.printed.end());
  EXPECT_EQ(only(run.printed, {"Level number? ", "Redo from start"}),
            std::vector<std::string>(
                {"Level number? ", "Level number? ", "Redo from start", "Level number? "}));
  // The warp scrolls at once: the frame after the prompt is in the new level's first view.
  const auto warped = std::find_if(run.frames.begin(), run.frames.end(),
                                   [](const FrameEvent& f) { return f.levelNumber == 3; });
  ASSERT_NE(warped, run.frames.end());
  EXPECT_EQ(warped->scrollColumn, 17.0f);
  EXPECT_EQ(warped->playerX, 2.0f);
}

TEST(CheatCodes, OddLevelNumbersKeepTheGameRunning) {
  GameLoopHarness game("cheatodd");
  game.writeLevels({floorLevel(), floorLevel(), floorLevel()});
  std::string script = "1.0 type MOJOON\n";
  // Just the upper end is limited, to the last level: with three levels 1E30 becomes 3, while 2.5,
  // -4 and 0 are kept as typed.
  const char* numbers[] = {"2.5", "1E30", "-4", "0"};
  double t = 1.5;
  for (const char* n : numbers) {
    script += std::to_string(t) + " type QXGOTO\n" + std::to_string(t + 0.4) + " type " + n + "\n" +
              std::to_string(t + 0.8) + " tap Enter\n";
    t += 2.5;  // after the greeting, whose scroll drops typed keys
  }
  script += std::to_string(t + 0.5) + " quit\n";
  const LoopRun run = game.run(standingAt(2), 1, script);
  EXPECT_EQ(run.cause, "");
  EXPECT_GT(run.frames.back().t, t);
  EXPECT_EQ(levelNumbers(run), std::vector<float>({1, 2.5f, 3, -4, 0}));
}

TEST(CheatCodes, KeepOpensTheSaveScreenOnce) {
  GameLoopHarness game("cheatkeep");
  game.writeLevels({floorLevel()});
  const LoopRun run =
      game.run(standingAt(2), 1, "1.0 type MOJOON\n1.5 type QXKEEP\n3.0 tap Esc\n8.0 quit\n");
  EXPECT_EQ(std::count(run.printed.begin(), run.printed.end(), "SAVE GAME"), 1);
  EXPECT_EQ(run.cause, "");
  EXPECT_GT(run.frames.back().t, 7.5);  // play went on after the screen closed
  // Opening the screen creates the save file, and Esc leaves without writing a slot, so its length
  // is still 0.
  EXPECT_EQ(std::filesystem::file_size(game.dir() / "MIRDU.SAV"), 0u);
}

TEST(CheatCodes, FrameRateDisplayGoesOnAndOff) {
  GameLoopHarness game("cheatfps");
  game.writeLevels({floorLevel()});
  const LoopRun run =
      game.run(standingAt(2), 1, "1.0 type MOJOON\n1.5 type QXMTR+\n3.0 type QXMTR-\n4.5 quit\n");
  const GameRun trace = traceOf(game);
  std::vector<double> shown;
  for (const auto& line : trace.events("print")) {
    if (traceField(line, "text") == "\"FPS:\"") shown.push_back(traceNumber(line, "t"));
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_GT(shown.front(), 1.5);
  // The display must stop within half a second of the second code. The script runs on to 4.5,
  // which leaves time for a late print to show up.
  EXPECT_LT(shown.back(), 3.5);
  EXPECT_EQ(run.cause, "");
}

}  // namespace
