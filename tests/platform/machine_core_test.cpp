/*
 * Checks the parts a machine is built from: number conversion, reading of text data, access to the
 * game's files, play scripts, the keyboard and the virtual clock. The first groups work on small
 * values in memory or in a temporary directory. The clock tests run a whole machine on a test
 * host, where time moves only through waits, sleeps and observations, so exact times can be
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/numeric.h"
#include "platform/play_script.h"
#include "platform/text_input.h"
#include "support/test_host.h"
#include "support/error_of.h"

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Numeric, WholeNumbersRoundHalfToEvenAndOverflowIsError6) {
  struct Case {
    double in;
    int64_t out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {159.5, 160}, {160.5, 160}, {0.49, 0}};
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  for (const auto& c : cases) EXPECT_EQ(toWhole(c.in, -100000, 100000), c.out) << c.in;
  // The range is checked after rounding: 32767.6 becomes 32768 and fails, while -32768.4 becomes
  // -32768 and fits. NaN compares with nothing, so it needs to be caught as well.
  EXPECT_EQ(errorOf([] { toInt16(32767.6); }), 6);
  EXPECT_EQ(errorOf([] { toInt16(std::nan("")); }), 6);
  EXPECT_EQ(toInt16(-32768.4), -32768);
  // Rounding down takes -0.5 to -1, where toWhole above gives 0.
  EXPECT_EQ(floorToWhole(-0.5, -10, 10), -1);
}

TEST(Single, StoresAsFloatComputesInDouble) {
  Single s = 0.1;  // rounded to float on the store
  EXPECT_EQ(double(s), double(0.1f));
  Single speed = 0;
  // The quotient and the sum are computed in double, and only the assignment rounds to float.
  // Rounding in between could change the last bit of such values.
  speed = speed + Single(1) / 50;  // one rounding, after the double division
  EXPECT_EQ(speed.bits(), static_cast<float>(1.0 / 50));
}

TEST(TextInput, ItemsEndAtCommaOrCarriageReturn) {
  // Blanks before an item are skipped, and quotes protect the comma inside them. What follows the
  // closing quote, here the word rest, is dropped up to the next comma.
  TextInput in(bytesOf("  first,second\r\nthi\nrd\r\n\"quoted, item\" rest,last"));
  EXPECT_EQ(in.readItem(), "first");
  EXPECT_EQ(in.readItem(), "second");
  EXPECT_EQ(in.readItem(), "third");  // a lone line feed is dropped
  EXPECT_EQ(in.readItem(), "quoted, item");
  EXPECT_EQ(in.readItem(), "last");
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(errorOf([&] { in.readItem(); }), 62);
}

TEST(TextInput, NumbersEndAtBlankCommaOrCarriageReturn) {
  // Empty lines before a number are skipped. The blank and the comma after -6 count as one
  // separator, so the next number is 7 and not an empty 0.
  TextInput in(bytesOf("1 2,3\r\n\r\n 4\n5\r\n-6 , 7"));
  EXPECT_EQ(in.readNumber(), 1);
  EXPECT_EQ(in.readNumber(), 2);
  EXPECT_EQ(in.readNumber(), 3);
  EXPECT_EQ(in.readNumber(), 45);  // a line feed alone does not end a number
  EXPECT_EQ(in.readNumber(), -6);
  EXPECT_EQ(in.readNumber(), 7);
  EXPECT_EQ(errorOf([&] { in.readNumber(); }), 62);
  // A letter directly after the digits makes the whole item an error; 12 is not returned.
  TextInput letters(bytesOf("12x"));
  EXPECT_EQ(errorOf([&] { letters.readNumber(); }), 62);
  // Pads with blanks on the right or cuts off, so the result has exactly the length asked for.
  EXPECT_EQ(TextInput::fitted("abc", 5), "abc  ");
  EXPECT_EQ(TextInput::fitted("abcdef", 4), "abcd");
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps the directories of different tests apart. Leftovers of an earlier run
    // are removed before the directory is made.
    dir = std::filesystem::temp_directory_path() /
          ("frostopia-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "BLOCKS.PiC") << "xyz";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(FilesTest, NamesMatchWithoutLetterCase) {
  Files files(dir);
  EXPECT_EQ(files.readAll("blocks.pic"), bytesOf("xyz"));
  EXPECT_EQ(errorOf([&] { files.readAll("missing.pic"); }), 53);
}

TEST_F(FilesTest, NamesThatLeaveTheDirectoryAreError64) {
  Files files(dir);
  // Both kinds of slash, the parent directory and an empty name are refused for reading and for
  // writing. The error differs from 53, which a plain but missing name gives.
  for (const char* name : {"../BLOCKS.PiC", "/etc/passwd", "..", "a/b", "a\\b", ""}) {
    EXPECT_EQ(errorOf([&] { files.readAll(name); }), 64) << name;
    EXPECT_EQ(errorOf([&] { files.openReadWrite(name); }), 64) << name;
  }
}

TEST_F(FilesTest, RandomAccessReadsZeroBeyondTheEndAndWritesInPlace) {
  Files files(dir);
  // Opening for writing creates the missing file with size 0.
  auto file = files.openReadWrite("MIRDU.SAV");
  EXPECT_EQ(file.size(), 0u);
  EXPECT_EQ(file.readAt(5, 3), (std::vector<uint8_t>{0, 0, 0}));
  // The read up to byte 8 did not enlarge the file, so the size comes from this write alone: 2 + 2
  // = 4, with the skipped bytes 0 and 1 as zeros.
  file.writeAt(2, {7, 8});
  file.sync();
  EXPECT_EQ(file.size(), 4u);
  EXPECT_EQ(file.readAt(0, 6), (std::vector<uint8_t>{0, 0, 7, 8, 0, 0}));
}

TEST(PlayScript, TapAndTypeExpandInTimeOrder) {
  const auto events = parsePlayScript(
      "# comment\n\n1.0 tap Enter\n1.02 type aB\n2 shot x.png\n3 quit\n", "/base");
  ASSERT_EQ(events.size(), 8u);
  struct Expect {
    // A key is held for 50 ms, and the next typed key goes down when the one before comes up. The
    // tap and the typed text overlap, so their events are merged by time; at 1.07 s the release of
    // a comes before the press of B.
    VirtualTime t;
    ScriptEvent::Kind kind;
    const char* key;
  } expected[] = {{1'000'000'000, ScriptEvent::Kind::Press, "Enter"},
                  {1'020'000'000, ScriptEvent::Kind::Press, "a"},
                  {1'050'000'000, ScriptEvent::Kind::Release, "Enter"},
                  {1'070'000'000, ScriptEvent::Kind::Release, "a"},
                  {1'070'000'000, ScriptEvent::Kind::Press, "B"},
                  {1'120'000'000, ScriptEvent::Kind::Release, "B"},
                  {2'000'000'000, ScriptEvent::Kind::Shot, ""},
                  {3'000'000'000, ScriptEvent::Kind::Quit, ""}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].time, expected[i].t) << i;
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].key.name, expected[i].key) << i;
  }
  EXPECT_EQ(events[6].file, std::filesystem::path("/base/x.png"));
}

TEST(PlayScript, BadLinesNameTheirLine) {
  // In turn: an unknown key, a time that is no number, a time that goes backwards, an unknown
  // command and a missing one.
  for (const char* bad : {"1 press Nope\n", "x tap a\n", "2 tap a\n1 tap b\n", "1 jump\n", "1\n"}) {
    EXPECT_THROW(parsePlayScript(bad, "."), std::runtime_error) << bad;
  }
}

// A shared script must not write outside the shot directory: a shot that
// is not a plain file name is refused when the script is read.
TEST(PlayScript, ShotOfAPathIsRefusedWithItsLine) {
  for (const char* file : {"../home/.bashrc", "/tmp/x.png", "sub/x.png", "..", ".", "a\\b.png",
                           "x.png/"}) {
    const std::string script = "# shots\n1 tap a\n2 shot " + std::string(file) + "\n";
    try {
      parsePlayScript(script, "/base");
      ADD_FAILURE() << file << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

TEST(Keyboard, TypedCodesAndScanCodesOfAUsKeyboard) {
  struct Case {
    const char* name;
    std::string typed;
    uint8_t make;
  } cases[] = {{"Enter", "\r", 0x1C},          {"Esc", "\x1b", 1},        {"a", "a", 0x1E},
               {"A", "A", 0x1E},               {"?", "?", 0x35},          {"Space", " ", 0x39},
               {"Up", std::string("\0H", 2), 72}, {"Right", std::string("\0M", 2), 77}};
  for (const auto& c : cases) {
    auto key = keyByName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->typed, c.typed) << c.name;
    EXPECT_EQ(key->make, c.make) << c.name;
  }
  Keyboard kb;
  kb.press(*keyByName("Left"));
  EXPECT_EQ(kb.scanCode(), 75);
  kb.release(*keyByName("Left"));
  // The scan code reports the last change of a key, and 128 is added on release, so Left gives 75
  // and then 203. It is kept apart from the typed text, which take hands out once.
  EXPECT_EQ(kb.scanCode(), 75 + 128);
  EXPECT_EQ(kb.take(), std::string("\0K", 2));
  EXPECT_EQ(kb.take(), "");
}

TEST(MachineClock, RetraceWaitsPaceToSeventyPerSecond) {
  TestHost host;
  Machine m(host, ".");
  for (int i = 0; i < 70; ++i) m.waitForVerticalRetrace();
  // The first wait returns at once at refresh 0; the 70th at refresh 69.
  EXPECT_EQ(m.now(), refreshStart(69));
  // The 71st wait reaches refresh 70, which is exactly one second, so no rounding error has built
  // up on the way.
  m.waitForVerticalRetrace();
  EXPECT_EQ(m.now(), kSecond);
}

TEST(MachineClock, ObservingTheOutsideWorldTakesFiftyMicroseconds) {
  TestHost host;
  Machine m(host, ".");
  m.pollKey();
  m.readScanCode();
  // Both calls move the clock by one step, so a loop that only polls still makes time pass. The
  // 100 microseconds are too little to show in a float near 43200, which is noon.
  EXPECT_EQ(m.now(), 2 * kObservationStep);
  EXPECT_FLOAT_EQ(m.secondsSinceMidnight(), 43200.0f);
}

TEST(MachineClock, SleepEndsEarlyOnAKeyThatStaysInTheBuffer) {
  TestHost host;
  Machine m(host, ".");
  m.setScript(parsePlayScript("0.5 tap x\n", "."));
  m.sleepSeconds(2);
  // The key at 0.5 s cuts the 2 s sleep short but is not consumed, so the poll after it still
  // returns x.
  EXPECT_EQ(m.now(), kSecond / 2);
  EXPECT_EQ(m.pollKey(), "x");
  m.sleepSeconds(3);
  // The release of the tapped key at 0.55 s falls into this sleep and does not end it; with the
  // buffer empty, it runs the full 3 s.
  EXPECT_EQ(m.now(), kSecond / 2 + kObservationStep + 3 * kSecond);
}

TEST(MachineClock, ScriptQuitEndsTheProgram) {
  TestHost host;
  Machine m(host, ".");
  m.setScript(parsePlayScript("1 quit\n", "."));
  try {
    // The quit at 1 s falls inside the sleep and leaves it as an exception, with the clock
    // standing at the time of the quit and not at the end of the sleep.
    m.sleepSeconds(5);
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(m.now(), kSecond);
}

}  // namespace
