/*
 * Checks the virtual machine's random numbers, clock, keyboard and sleep against fixed results.
 * Time moves only when a test asks for it: runUntil jumps to a given time, a poll or clock reading
 * adds a small step, and sleepSeconds runs on to its end or to a key. Keys come from a play
 * script, which is set before time reaches its events. A key then shows up both in the scan-code
 * register and in the key buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/play_script.h"
#include "support/test_host.h"

namespace {

std::vector<ScriptEvent> script(const std::string& text) {
  return parsePlayScript(text, std::filesystem::temp_directory_path());
}

// A new machine starts the same sequence again, which the second pass proves. The fractions have 2
// to the power 24 below the line, so a float holds them exactly and plain equality works.
TEST(RandomReal, FirstThreeResultsOfEveryRun) {
  for (int run = 0; run < 2; ++run) {
    TestMachine m;
    EXPECT_EQ(m.machine.randomReal().bits(), 11837123 / 16777216.0f);
    EXPECT_EQ(m.machine.randomReal().bits(), 8949370 / 16777216.0f);
    EXPECT_EQ(m.machine.randomReal().bits(), 9722709 / 16777216.0f);
  }
}

TEST(SecondsSinceMidnight, StepsByClockTicksFromNoon) {
  TestMachine m;
  const float first = m.machine.secondsSinceMidnight().bits();
  const float second = m.machine.secondsSinceMidnight().bits();  // 50 microseconds later
  EXPECT_EQ(first, 43200.0f);
  EXPECT_EQ(second, first);
  // One tick is 1/18.2 s, about 0.0549 s, and the extra 1 goes just past it. The reading then
  // shows 0.05 more than noon, in hundredths.
  m.machine.runUntil(secondsToTime(1 / 18.2) + 1);
  EXPECT_EQ(m.machine.secondsSinceMidnight().bits(), 43200.05f);
  m.machine.runUntil(secondsToTime(10.5));
  EXPECT_EQ(m.machine.secondsSinceMidnight().bits(), 43210.49f);  // 191 ticks on: 10.494 s
}

TEST(SecondsSinceMidnight, RestartsAtMidnight) {
  TestMachine m;
  // Half a second before the day's 86400 seconds are up, so one second of running ends about half
  // a second into the next day.
  m.machine.dayStart = 86399.5;
  EXPECT_GT(m.machine.secondsSinceMidnight(), 86399.0);
  m.machine.runUntil(secondsToTime(1));
  EXPECT_LT(m.machine.secondsSinceMidnight(), 1.0);
}

TEST(Keyboard, KeysArriveAsBufferCodesAndScanCodes) {
  struct Case {
    const char* key;
    std::string typed;
    int make;
  };
  // An arrow key is typed as two characters, a zero and one whose value is the scan code: 'H' is
  // 72. The braces matter because a string made from a plain literal would stop at the zero.
  const std::vector<Case> cases = {
      {"a", "a", 0x1E},          {"A", "A", 0x1E},          {"5", "5", 0x06},
      {"?", "?", 0x35},          {"Space", " ", 0x39},      {"Enter", "\r", 0x1C},
      {"Esc", "\x1b", 0x01},     {"Backspace", "\b", 0x0E}, {"Tab", "\t", 0x0F},
      {"Up", {'\0', 'H'}, 72},   {"Down", {'\0', 'P'}, 80}, {"Left", {'\0', 'K'}, 75},
      {"Right", {'\0', 'M'}, 77}};
  for (const Case& c : cases) {
    TestMachine m;
    m.machine.setScript(
        script(std::string("0.1 press ") + c.key + "\n0.2 release " + c.key + "\n"));
    EXPECT_EQ(m.machine.pollKey(), "") << c.key;
    EXPECT_EQ(m.machine.readScanCode(), 0) << c.key;
    m.machine.runUntil(secondsToTime(0.15));
    EXPECT_EQ(m.machine.readScanCode(), c.make) << c.key;
    EXPECT_EQ(m.machine.readScanCode(), c.make) << c.key;  // reading takes nothing
    m.machine.runUntil(secondsToTime(0.25));
    // A release is the make code plus 128. It adds nothing to the buffer, so the poll below finds
    // the one typed key and then nothing.
    EXPECT_EQ(m.machine.readScanCode(), c.make + 128) << c.key;
    EXPECT_EQ(m.machine.pollKey(), c.typed) << c.key;
    EXPECT_EQ(m.machine.pollKey(), "") << c.key;
  }
}

TEST(Keyboard, PollingNeverWaitsButMovesTimeOnALittle) {
  TestMachine m;
  m.machine.setScript(script("5 press a\n"));
  m.machine.pollKey();
  m.machine.readScanCode();
  m.machine.secondsSinceMidnight();
  // Three readings, three steps, although the next key is seconds away.
  EXPECT_EQ(m.machine.now(), 3 * kObservationStep);
}

TEST(Keyboard, HeldKeyRepeatsAreMakeCodesAndBufferedKeysKeepTheirOrder) {
  TestMachine m;
  // Right goes down twice with no release between, which counts as a held key repeating and fills
  // two buffer places. The register keeps just the latest event, so x hides Right there.
  m.machine.setScript(script("0.1 press Right\n0.2 press Right\n0.3 tap x\n"));
  m.machine.runUntil(secondsToTime(0.32));
  EXPECT_EQ(m.machine.readScanCode(), 0x2D);  // x went down last
  m.machine.runUntil(secondsToTime(0.4));
  EXPECT_EQ(m.machine.readScanCode(), 0x2D + 128);
  EXPECT_EQ(m.machine.pollKey(), std::string({'\0', 'M'}));
  EXPECT_EQ(m.machine.pollKey(), std::string({'\0', 'M'}));
  EXPECT_EQ(m.machine.pollKey(), "x");
  EXPECT_EQ(m.machine.pollKey(), "");
}

// A key bound to a game key: the scan-code register and the key readers see
// the game key, text entry sees the key's own character.
TEST(Keyboard, ABoundKeyIsItsGameKeyExceptToTextEntry) {
  struct Case {
    const char* line;
    std::string asKey;
    std::string asText;
    int make;
  };
  const std::vector<Case> cases = {{"w as Up", {'\0', 'H'}, "w", 72},
                                   {"W as up", {'\0', 'H'}, "W", 72},
                                   {"Space as Enter", "\r", " ", 0x1C},
                                   {"q as Esc", "\x1b", "q", 0x01},
                                   {"x", "x", "x", 0x2D}};
  for (const Case& c : cases) {
    TestMachine m;
    // Two presses put two entries in the buffer: pollKey takes one as the game key, pollTypedKey
    // the other as its own character. The last poll finds nothing left, so both read from one
    // buffer.
    m.machine.setScript(script(std::string("0.1 press ") + c.line + "\n0.1 press " + c.line +
                               "\n0.2 release " + c.line + "\n"));
    m.machine.runUntil(secondsToTime(0.15));
    EXPECT_EQ(m.machine.readScanCode(), c.make) << c.line;
    m.machine.runUntil(secondsToTime(0.25));
    EXPECT_EQ(m.machine.readScanCode(), c.make + 128) << c.line;
    EXPECT_EQ(m.machine.pollKey(), c.asKey) << c.line;
    EXPECT_EQ(m.machine.pollTypedKey(), c.asText) << c.line;
    EXPECT_EQ(m.machine.pollKey(), "") << c.line;
  }
  for (const char* wrong : {"0 press w as Jump\n", "0 press w as\n", "0 tap ctrl as Up\n"}) {
    EXPECT_THROW(script(wrong), std::runtime_error) << wrong;
  }
}

TEST(SleepSeconds, EndsEarlyOnAKeyThatStaysInTheBuffer) {
  TestMachine m;
  m.machine.setScript(script("0.5 tap q\n"));
  m.machine.sleepSeconds(2);
  EXPECT_EQ(m.machine.now(), secondsToTime(0.5));
  EXPECT_EQ(m.machine.pollKey(), "q");
  // Taken after the poll, since polling moves time too. With q gone from the buffer, the second
  // sleep lasts its full three seconds.
  const VirtualTime before = m.machine.now();
  m.machine.sleepSeconds(3);
  EXPECT_EQ(m.machine.now(), before + 3 * kSecond);
}

}  // namespace
