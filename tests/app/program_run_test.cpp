/*
 * Runs the whole program under the headless host and judges it from outside, by its exit status,
 * trace, standard error and the files it leaves. Play scripts supply keys and the quit at set
 * times, which makes traces exactly comparable from run to run. The tests go from how a run ends,
 * through replay and relative paths, to output that cannot be written and input that is refused.
 * Some change the current directory, the file size limit or a signal handler, which belong to the
 * whole process, and put them back before checking results.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/run_program.h"
#include "support/file_bytes.h"
#include "support/game_run.h"
#include "host/headless/headless_host.h"

namespace {
namespace fs = std::filesystem;

// Removes the file of that name in any letter case.
void removeGameFile(const fs::path& dir, std::string name) {
  auto lower = [](std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (lower(entry.path().filename().string()) == lower(name)) fs::remove(entry.path());
  }
}

TEST(HostProgramRun, TraceStartsWithTextModeAndEndsWithExit) {
  struct Case {
    std::string script;
    double timeout;
    int status;
    double exitTime;
  };
  // The first script quits by itself at 1.5 s, with status 0. The second has only a comment line,
  // so the 4-second timeout ends it with status 3. The exit line must carry exactly these times,
  // which a real clock could not promise.
  const std::vector<Case> cases = {
      {"1.5 quit\n", 600, 0, 1.5},
      {"# nothing happens\n", 4, 3, 4.0},
  };
  for (const Case& c : cases) {
    const ScopedGameDir dir("trace-ends");
    const GameRun run = runGame(dir.path, c.script, c.timeout);
    EXPECT_EQ(run.status, c.status) << c.script;
    ASSERT_GE(run.trace.size(), 2u);
    EXPECT_EQ(run.trace.front(), R"({"ev":"mode","t":0.000000,"mode":"text"})");
    EXPECT_EQ(traceField(run.trace.back(), "ev"), "\"exit\"");
    EXPECT_EQ(traceNumber(run.trace.back(), "status"), c.status);
    EXPECT_EQ(traceNumber(run.trace.back(), "t"), c.exitTime);
  }
}

TEST(HostProgramRun, ErrorStopShowsTheNumberAndEndsWithStatus1) {
  // However the error stop is left, the run reports a failure.
  struct Ending {
    std::string script;
    double timeout;
  };
  // The error stop is left by a key, by a quit and by the timeout. The last two would otherwise
  // give 0 and 3, as in the test above; after an error they must give 1.
  for (const Ending& ending :
       {Ending{"10 tap Enter\n", 60}, Ending{"10 quit\n", 60}, Ending{"", 10}}) {
    const ScopedGameDir dir("error-stop");
    // The missing picture brings on the error stop, with the number 53 checked below.
    removeGameFile(dir.path, "MIRDU.PIC");
    const GameRun run = runGame(dir.path, ending.script, ending.timeout);
    EXPECT_EQ(run.status, 1) << ending.script;
    const auto errors = run.events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(traceNumber(errors[0], "number"), 53);
    const auto printed = run.printed();
    ASSERT_GE(printed.size(), 3u);
    // Only the last three lines are compared, since the greeting and other text were printed
    // earlier.
    EXPECT_EQ(std::vector<std::string>(printed.end() - 3, printed.end()),
              (std::vector<std::string>{"Program crashed to error", " 53 ",
                                        "Press any key to continue ..."}));
    EXPECT_EQ(traceNumber(run.trace.back(), "status"), 1);
  }
}

TEST(HostProgramRun, RecordedKeysReplayToTheSameTrace) {
  const ScopedGameDir game("record");
  const fs::path& dir = game.path;
  const fs::path script = dir / "typed.play";
  const fs::path recorded = dir / "recorded.play";
  const fs::path firstTrace = dir / "first.trace";
  const fs::path secondTrace = dir / "second.trace";
  // Kept apart from the keys because the quit is not recorded: it has to be added to the recording
  // before the replay, or that run would not end at the same time.
  const std::string ending = "30 quit\n";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before runProgram reads it.
  std::ofstream(script) << "2.5 tap Esc\n6 tap Down\n7 tap Up\n8 press Down\n8.6 release Down\n"
                           "12 tap Enter\n14 type Qx\n16 tap w as Up\n18 tap Esc\n"
                        << ending;
  ASSERT_EQ(runProgram({"--headless", "--dir", dir.string(), "--play", script.string(), "--record",
                        recorded.string(), "--trace", firstTrace.string()},
                       {makeHeadlessHost, {}}),
            0);
  const std::string keys = fileText(recorded);
  EXPECT_NE(keys.find("press Down"), std::string::npos) << keys;
  EXPECT_NE(keys.find("release Down"), std::string::npos) << keys;
  EXPECT_NE(keys.find("press w as Up"), std::string::npos) << keys;  // what the game saw
  // The recording holds key events, not script commands, so a tap comes out as a press and a
  // release.
  EXPECT_EQ(keys.find("tap"), std::string::npos) << keys;
  std::ofstream(recorded, std::ios::app) << ending;
  ASSERT_EQ(runProgram({"--headless", "--dir", dir.string(), "--play", recorded.string(), "--trace",
                        secondTrace.string()},
                       {makeHeadlessHost, {}}),
            0);
  const std::string first = fileText(firstTrace);
  // Keeps two empty or broken-off traces from passing as equal.
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, fileText(secondTrace));
}

TEST(HostProgramRun, PathsAreTakenFromTheStartDirectory) {
  const ScopedGameDir game("start-dir");
  const fs::path& dir = game.path;
  const fs::path before = fs::current_path();
  fs::current_path(dir.parent_path());
  // Seen from the parent, the bare name is a relative path. Were the options resolved inside --dir
  // instead, name/rel.play would be looked for as name/name/rel.play and the run would fail.
  const std::string name = dir.filename().string();
  std::ofstream(name + "/rel.play") << "0.5 shot rel.png\n0.6 quit\n";
  const int status = runProgram({"--headless", "--dir", name, "--play", name + "/rel.play",
                                 "--trace", name + "/rel.trace", "--shots", name},
                                {makeHeadlessHost, {}});
  // Without --shots a shot goes into the start directory.
  std::ofstream(name + "/start.play") << "0.5 shot start.png\n0.6 quit\n";
  fs::current_path(dir);
  const int inStart =
      runProgram({"--headless", "--dir", ".", "--play", "start.play"}, {makeHeadlessHost, {}});
  // Put back before any check, so that later tests start where they expect to.
  fs::current_path(before);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(inStart, 0);
  EXPECT_TRUE(fs::exists(dir / "rel.png"));
  EXPECT_TRUE(fs::exists(dir / "rel.trace"));
  EXPECT_TRUE(fs::exists(dir / "start.png"));
  // The parent was the current directory during the first run, so a shot that ignored --shots
  // would have landed there.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "rel.png"));
}

// A trace goes through the atomic write: a place that is no regular file is
// refused before the run, and a trace that cannot be written whole fails the
// run, said on standard error, with the old file left as it was.
TEST(HostProgramRun, TraceThatCannotBeWrittenFailsTheRunAndKeepsTheOldFile) {
  const ScopedGameDir game("trace-full");
  const fs::path script = game.path / "quit.play";
  std::ofstream(script) << "0.5 tap Esc\n8 quit\n";
  const fs::path old = game.path / "old.jsonl";
  std::ofstream(old) << "old";
  fs::create_directory(game.path / "folder");
  struct Case {
    std::string trace;
    rlim_t sizeLimit;  // below the trace (514 bytes), above what is said; RLIM_INFINITY for none
    int status;
    std::string said;
  };
  // The first two are refused for what they are and need no size limit. In the third, the trace's
  // 514 bytes do not fit in 300, so the write itself fails; strerror supplies the platform's own
  // wording for EFBIG.
  const std::vector<Case> cases = {
      {"/dev/full", RLIM_INFINITY, 64, "cannot write /dev/full: it is a device, not a regular file"},
      {(game.path / "folder").string(), RLIM_INFINITY, 64, "it is a directory, not a regular file"},
      {old.string(), 300, 1, "the trace is lost: cannot write " + old.string() + ": " + std::strerror(EFBIG)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    // Only the soft limit is lowered, so it can be raised again afterwards. It may not exceed the
    // hard limit, hence the min when RLIM_INFINITY is asked for.
    limit.rlim_cur = std::min(c.sizeLimit, before.rlim_max);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with EFBIG and the program can report it.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    testing::internal::CaptureStderr();
    const int status = runProgram(
        {"--headless", "--dir", game.path.string(), "--play", script.string(), "--trace", c.trace},
        {makeHeadlessHost, {}});
    // Taken before the checks, and the limit and handler are then restored, so that the test's own
    // output is not cut short by the limit.
    const std::string said = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(status, c.status);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  EXPECT_EQ(fileText(old), "old");
  // The atomic write works through a temporary file, and none may stay behind after the failure.
  for (const auto& entry : fs::directory_iterator(game.path)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST(HostProgramRun, BadPlayScriptOrDirectoryIsAWrongCommandLine) {
  const ScopedGameDir game("bad-args");
  const fs::path& dir = game.path;
  const fs::path script = dir / "bad.play";
  // "jump" is not a play script command, so this file is refused when it is read.
  std::ofstream(script) << "1 jump Up\n";
  const fs::path good = dir / "good.play";
  // A valid script, so the --record cases below can be refused only for where the recording would
  // go.
  std::ofstream(good) << "0.1 quit\n";
  ::mkfifo((dir / "fifo.play").c_str(), 0644);
  // A valid key line followed by a comment of 2 << 20 = 2097152 characters: nothing is wrong with
  // it but its size.
  std::ofstream(dir / "huge.play") << "1 tap a\n" << std::string(2 << 20, '#') << "\n";
  const std::vector<std::vector<std::string>> wrong = {
      {"--headless", "--dir", dir.string(), "--play", script.string()},
      {"--headless", "--dir", dir.string(), "--play", (dir / "missing.play").string()},
      {"--headless", "--dir", dir.string() + "-missing", "--play", script.string()},
      {"--headless", "--dir", dir.string(), "--play", script.string(), "--timeout", "1e10"},
      // A play script that is no small regular file is refused, never waited on.
      {"--headless", "--dir", dir.string(), "--play", dir.string()},
      {"--headless", "--dir", dir.string(), "--play", "/dev/zero"},
      {"--headless", "--dir", dir.string(), "--play", (dir / "fifo.play").string()},
      {"--headless", "--dir", dir.string(), "--play", (dir / "huge.play").string()},
      {"--headless", "--dir", dir.string(), "--play", script.string(), "--shots",
       (dir / "missing").string()},
      // A recording that could not be kept is refused before the run.
      {"--headless", "--dir", dir.string(), "--play", good.string(), "--record", dir.string()},
      {"--headless", "--dir", dir.string(), "--play", good.string(), "--record", "/dev/null"},
  };
  for (const auto& args : wrong) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(args, {makeHeadlessHost, {}}), 64) << testing::PrintToString(args);
    // The refusal must also be explained, though the wording is left open here.
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  }
}
}  // namespace
