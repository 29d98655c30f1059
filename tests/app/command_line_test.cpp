/*
 * Checks the command line at two levels: parseCommandLine by itself, field by field, and
 * runProgram with a headless host and no window host, judged by its status and what it prints.
 * Wrong command lines go through both, and the parser's message must turn up on standard error.
 * Help, version and a run that lacks --headless are checked through runProgram alone.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/run_program.h"
#include "host/headless/headless_host.h"

namespace {
using Args = std::vector<std::string>;

struct Accepted {
  Args args;
  CommandLine expected;
};

// Starts from the defaults and applies one change, so a case names only the fields it sets. The
// comparison covers the other fields too, and an option that disturbs one of them fails. Lambdas
// without captures convert to the plain function pointer taken here.
CommandLine with(void (*change)(CommandLine&)) {
  CommandLine line;
  change(line);
  return line;
}

TEST(HostCommandLine, AcceptsEveryOptionInBothForms) {
  // Values come both as a separate argument and joined with "=". Scale is tried at 1 and 16, the
  // neighbours of the refused 0 and 17, and --fullscreen followed by --windowed must end up
  // windowed.
  const std::vector<Accepted> cases = {
      {{}, CommandLine{}},
      {{"--dir", "game"}, with([](CommandLine& l) { l.gameDir = "game"; })},
      {{"--dir=game"}, with([](CommandLine& l) { l.gameDir = "game"; })},
      {{"--headless", "--play", "a.play"}, with([](CommandLine& l) {
         l.headless = true;
         l.playFile = "a.play";
       })},
      {{"--play=a.play", "--record", "b.play"}, with([](CommandLine& l) {
         l.playFile = "a.play";
         l.recordFile = "b.play";
       })},
      {{"--trace", "-"}, with([](CommandLine& l) { l.traceFile = "-"; })},
      {{"--timeout", "12.5"}, with([](CommandLine& l) { l.timeoutSeconds = 12.5; })},
      {{"--scale", "1", "--fullscreen"}, with([](CommandLine& l) {
         l.scale = 1;
         l.fullscreen = true;
       })},
      {{"--scale=16"}, with([](CommandLine& l) { l.scale = 16; })},
      {{"--fullscreen", "--windowed"}, with([](CommandLine& l) { l.fullscreen = false; })},
      {{"--level-file", "firstfr.lev", "--level=3"}, with([](CommandLine& l) {
         l.levelFile = "firstfr.lev";
         l.level = 3;
       })},
      {{"--help"}, with([](CommandLine& l) { l.help = true; })},
      {{"--headless", "--version"}, with([](CommandLine& l) {
         l.headless = true;
         l.version = true;
       })},
  };
  for (const auto& c : cases) {
    std::string message;
    const auto line = parseCommandLine(c.args, message);
    // Must stop the test on failure, since the optional is dereferenced below. The arguments are
    // printed to show which case failed.
    ASSERT_TRUE(line.has_value()) << testing::PrintToString(c.args) << ": " << message;
    const CommandLine& e = c.expected;
    EXPECT_EQ(line->gameDir, e.gameDir);
    EXPECT_EQ(line->headless, e.headless);
    EXPECT_EQ(line->playFile, e.playFile);
    EXPECT_EQ(line->recordFile, e.recordFile);
    EXPECT_EQ(line->traceFile, e.traceFile);
    EXPECT_EQ(line->timeoutSeconds, e.timeoutSeconds);
    EXPECT_EQ(line->scale, e.scale);
    EXPECT_EQ(line->fullscreen, e.fullscreen);
    EXPECT_EQ(line->help, e.help);
    EXPECT_EQ(line->version, e.version);
    EXPECT_EQ(line->levelFile, e.levelFile);
    EXPECT_EQ(line->level, e.level);
  }
}

TEST(HostCommandLine, RefusesWrongCommandLinesWithStatus64) {
  // Several lists sit just past a limit: scale 0 and 17, or "longer-than-12.lev", which has 18
  // characters.
  const std::vector<Args> wrong = {
      {"game"},          // no positional arguments
      {"--speed", "3"},  // unknown option
      {"--dir"},         // value missing
      {"--dir="},        // empty value
      {"--headless"},    // headless needs a play script
      {"--headless", "--trace", "-"},
      {"--scale", "0"},  // out of range
      {"--scale", "17"},
      {"--scale", "2x"},
      {"--timeout", "-1"},
      {"--timeout", "nan"},
      {"--timeout", "inf"},
      {"--fullscreen=yes"},  // takes no value
      {"--windowed=yes"},
      {"--level", "2"},  // a level needs its file, and a file its level
      {"--level-file", "firstfr.lev"},
      {"--level-file", "firstfr.lev", "--level", "0"},
      {"--level-file", "firstfr.lev", "--level", "two"},
      {"--level-file", "longer-than-12.lev", "--level", "1"},  // the game keeps 12 characters
      {"--level-file", "../firstfr.lev", "--level", "1"},      // a name in the game directory
  };
  for (const auto& args : wrong) {
    std::string message;
    EXPECT_FALSE(parseCommandLine(args, message).has_value()) << testing::PrintToString(args);
    // An empty string is found in any text, so the search of standard error below proves something
    // only when this holds.
    EXPECT_FALSE(message.empty()) << testing::PrintToString(args);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(args, {makeHeadlessHost, {}}), 64) << testing::PrintToString(args);
    // Status 64 alone says little for lists without --headless, because a run without a window
    // host gets 64 anyway. Finding the parser's own message shows that the intended check refused
    // them.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(message), std::string::npos);
  }
}

TEST(HostCommandLine, HelpAndVersionPrintAndSucceed) {
  // Neither option comes with --headless or a play script, so status 0 shows that they are
  // answered before the program asks for a host.
  for (const auto& [option, expected] : std::vector<std::pair<std::string, std::string>>{
           {"--help", "--headless"}, {"--version", "frostopia2 "}}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runProgram({option}, {makeHeadlessHost, {}}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(expected), std::string::npos) << option;
  }
}

TEST(HostCommandLine, WithoutWindowTheProgramNeedsHeadless) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(runProgram({"--dir", FROSTOPIA_GAME_DIR}, {makeHeadlessHost, {}}), 64);
  // The message must name the option that would let the program run without a window.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("--headless"), std::string::npos);
}
}  // namespace
