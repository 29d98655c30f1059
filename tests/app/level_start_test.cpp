#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "host/headless/headless_host.h"
#include "support/file_bytes.h"
#include "support/game_run.h"

namespace {
namespace fs = std::filesystem;

struct LevelRun {
  int status = 0;
  std::vector<std::string> trace;
  std::string errors;  // standard error
};

LevelRun playLevel(const fs::path& dir, const std::string& level, const std::string& script,
                   const std::vector<std::string>& more = {}) {
  const fs::path scriptFile = dir / "level.play", traceFile = dir / "level.trace";
  std::ofstream(scriptFile, std::ios::binary) << script;
  std::vector<std::string> args = {"--headless", "--dir", dir.string(), "--play", scriptFile.string(), "--trace",
                                   traceFile.string(), "--level-file", "firstfr.lev", "--level", level};
  args.insert(args.end(), more.begin(), more.end());
  LevelRun run;
  testing::internal::CaptureStderr();
  run.status = runProgram(args, {makeHeadlessHost, {}});
  run.errors = testing::internal::GetCapturedStderr();
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) run.trace.push_back(line);
  return run;
}

std::vector<std::string> lines(const LevelRun& run, const std::string& ev) {
  std::vector<std::string> out;
  for (const std::string& line : run.trace) {
    if (traceField(line, "ev") == "\"" + ev + "\"") out.push_back(line);
  }
  return out;
}

// Frame lines without their time.
std::vector<std::string> frames(const LevelRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : lines(run, "frame")) out.push_back(line.substr(line.find("\"n\":")));
  return out;
}

// --level-file and --level start that level without the intro and the menus,
// greeted as in an episode; the script counts from the level's first frame.
TEST(LevelStart, PlaysOneLevelFromItsFirstFrame) {
  const ScopedGameDir dir("level-start");
  const LevelRun run = playLevel(dir.path, "3", "0 press Right\n4 tap Up\n9 quit\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> printed = lines(run, "print");
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(traceField(printed[printed.size() - 2], "text"), "\"Welcome to level\"");
  EXPECT_EQ(traceField(printed.back(), "text"), "\" 3 \"");
  ASSERT_GT(frames(run).size(), 500u);
  EXPECT_EQ(traceNumber(lines(run, "frame").front(), "levelNumber"), 3);

}

// Keys recorded in a run of one level are timed from its first frame: the
// recording played again gives the same frames.
TEST(LevelStart, RecordedKeysCountFromTheFirstFrame) {
  const ScopedGameDir dir("level-record");
  const fs::path recorded = dir.path / "recorded.play";
  const LevelRun first =
      playLevel(dir.path, "2", "0.5 press Right\n3 release Right\n3 press Up\n3.1 release Up\n8 quit\n",
                {"--record", recorded.string()});
  ASSERT_EQ(first.status, 0) << first.errors;
  const std::string keys = fileText(recorded);
  EXPECT_NE(keys.find("0.500000000 press Right"), std::string::npos) << keys;
  const LevelRun again = playLevel(dir.path, "2", keys + "8 quit\n");
  EXPECT_EQ(frames(again), frames(first));
}

// A level the file does not hold, or a file the directory does not hold, is
// a wrong command line, named; a script found in another sound mode is
// played with a warning.
TEST(LevelStart, RefusesWhatCannotBePlayedAndWarnsOfAnotherSoundMode) {
  const ScopedGameDir dir("level-refused");
  const LevelRun missing = playLevel(dir.path, "9", "1 quit\n");
  EXPECT_EQ(missing.status, 64);
  EXPECT_NE(missing.errors.find("firstfr.lev holds 4 complete levels, so it has no level 9"), std::string::npos)
      << missing.errors;

  const LevelRun silent = playLevel(dir.path, "1", "# sound mode 1\n1 quit\n");
  EXPECT_EQ(silent.status, 0);
  EXPECT_NE(silent.errors.find("was found in sound mode 1, but SOUND.CFG sets sound mode 3"), std::string::npos)
      << silent.errors;
  const LevelRun speaker = playLevel(dir.path, "1", "# sound mode 3\n1 quit\n");
  EXPECT_EQ(speaker.errors, "");
}

}  // namespace
