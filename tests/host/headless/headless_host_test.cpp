/*
 * Runs a Machine on the headless host and checks that virtual time alone decides when things
 * happen. The tests move the clock by polling, waiting, sleeping or runUntil, then compare the
 * clock, the keyboard or a screenshot with exact values. Script events take effect as the clock
 * reaches them. A quit event and the time limit both come out of the waiting call as a
 * ProgramExit, so those tests catch it and read its status.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_error.h"
#include "platform/machine.h"
#include "support/png_reading.h"
#include "platform/temporary_directory.h"

namespace {
namespace fs = std::filesystem;

struct HeadlessMachine {
  explicit HeadlessMachine(double limitSeconds = 3600)
      : host(secondsToTime(limitSeconds)), machine(host, fs::temp_directory_path()) {}
  // Must stay declared before machine: members are built in this order, and machine's constructor
  // takes host.
  HeadlessHost host;
  Machine machine;
};

// The name must be one that keyByName knows, since its result is dereferenced.
ScriptEvent keyEvent(double seconds, ScriptEvent::Kind kind, const char* name) {
  ScriptEvent e;
  e.time = secondsToTime(seconds);
  e.kind = kind;
  e.key = *keyByName(name);
  return e;
}

TEST(HostHeadless, SeventyRetraceWaitsTakeOneVirtualSecond) {
  // However much (or little) a step does within its refresh.
  for (const int pollsPerStep : {0, 1, 100}) {
    HeadlessMachine m;
    // Lines the clock up with a retrace, so that the 70 waits span whole refreshes. Even 100 polls
    // of 50 microseconds take 5 ms, less than the 14.3 ms of a refresh.
    m.machine.waitForVerticalRetrace();
    const VirtualTime start = m.machine.now();
    for (int i = 0; i < 70; ++i) {
      for (int p = 0; p < pollsPerStep; ++p) m.machine.pollKey();
      m.machine.waitForVerticalRetrace();
    }
    EXPECT_EQ(m.machine.now() - start, kSecond) << pollsPerStep;
  }
}

TEST(HostHeadless, ScriptKeysReachTheKeyboardAtTheirTimes) {
  HeadlessMachine m;
  m.machine.setScript({keyEvent(0.5, ScriptEvent::Kind::Press, "Up"),
                       keyEvent(0.75, ScriptEvent::Kind::Release, "Up"),
                       keyEvent(1.0, ScriptEvent::Kind::Press, "A")});
  struct Seen {
    double seconds;
    std::string key;
    int scanCode;
  };
  // Up is two bytes, the first of them zero, so the string needs its length given. The release at
  // 0.75 s has no entry: it types nothing, and the next key polled is A.
  const std::vector<Seen> expected = {{0.5, std::string("\0H", 2), 72}, {1.0, "A", 0x1E}};
  for (const Seen& e : expected) {
    std::string key;
    // An empty poll moves the clock too, which is what brings the key and ends this loop.
    while ((key = m.machine.pollKey()).empty()) {
    }
    // pollKey takes the key, then its step of 50 microseconds.
    EXPECT_EQ(m.machine.now(), secondsToTime(e.seconds) + kObservationStep) << e.seconds;
    EXPECT_EQ(key, e.key);
    EXPECT_EQ(m.machine.keyboard.scanCode(), e.scanCode);
  }
}

TEST(HostHeadless, ReleaseSetsTheBreakCodeOnTime) {
  HeadlessMachine m;
  m.machine.setScript({keyEvent(0.5, ScriptEvent::Kind::Press, "Right"),
                       keyEvent(0.75, ScriptEvent::Kind::Release, "Right")});
  // One clock unit before the release the make code must still stand; at the release it gains 128,
  // giving 205.
  m.machine.runUntil(secondsToTime(0.75) - 1);
  EXPECT_EQ(m.machine.readScanCode(), 77);
  m.machine.runUntil(secondsToTime(0.75));
  EXPECT_EQ(m.machine.readScanCode(), 77 + 128);
}

TEST(HostHeadless, TimeLimitEndsTheRunAtTheLimitWithStatus3) {
  for (const int firstWait : {2, 3}) {
    HeadlessMachine m(2.0);
    try {
      m.machine.sleepSeconds(firstWait);  // reaches the limit exactly, or would pass it
      m.machine.sleepSeconds(1);
      FAIL() << "ran past the limit";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 3);
      EXPECT_EQ(m.machine.now(), 2 * kSecond);
    }
  }
}

TEST(HostHeadless, ScriptQuitEndsWithStatus0) {
  HeadlessMachine m;
  ScriptEvent quit;
  quit.time = secondsToTime(0.25);
  quit.kind = ScriptEvent::Kind::Quit;
  m.machine.setScript({quit});
  try {
    // The quit falls inside this sleep, so the clock must stop at 0.25 s and not at the sleep's
    // end.
    m.machine.sleepSeconds(1);
    FAIL() << "did not quit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(m.machine.now(), secondsToTime(0.25));
  }
}

TEST(HostHeadless, SetUpProgramIsNeverStarted) {
  HeadlessHost host(kSecond);
  EXPECT_TRUE(host.runProgram("/bin/false-does-not-exist", {}));
}

TEST(HostHeadless, ShotWritesTheExactPaletteIndexes) {
  HeadlessMachine m;
  const TemporaryDirectory work("frostopia2-headless-shot-");
  const fs::path file = work.path() / "shot.png";
  Display& d = m.machine.display;
  d.enterGraphicsMode();
  d.setPaletteEntry(200, 63, 32, 1);
  d.fillBox(10, 20, 29, 39, 200);
  d.drawLine(0, 199, 319, 199, 7);
  // Text cells count from 1 and are 8 pixels wide and high, so cell 2,2 covers pixels 8 to 15 both
  // ways.
  d.moveTextCursor(2, 2);
  d.setTextColour(50);
  d.printText("A");
  ScriptEvent shot;
  shot.time = secondsToTime(0.1);
  shot.kind = ScriptEvent::Kind::Shot;
  shot.file = file;
  m.machine.setScript({shot});
  m.machine.runUntil(secondsToTime(0.1));
  d.fillBox(0, 0, 319, 199, 1);  // after the shot: not in it

  const auto png = readIndexedPng(file);
  ASSERT_TRUE(png.has_value());
  ASSERT_EQ(png->width, 320);
  ASSERT_EQ(png->height, 200);
  ASSERT_EQ(png->palette.size(), 256u);
  // Colour parts of 0 to 63 are widened to 0 to 255: 32 * 255 / 63 is about 129.5 and gives 130.
  EXPECT_EQ(png->palette[200], (std::array<uint8_t, 3>{255, 130, 4}));
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int expected = 0;
      if (x >= 10 && x <= 29 && y >= 20 && y <= 39) expected = 200;
      if (y == 199) expected = 7;
      // Either 50 or 0 passes here and any other index fails, so the letter's shape does not
      // matter.
      if (x >= 8 && x < 16 && y >= 8 && y < 16)
        expected = png->at(x, y) ? 50 : 0;  // the letter cell
      ASSERT_EQ(png->at(x, y), expected) << x << "," << y;
    }
  }
  // The loop above would accept a blank cell, so this makes sure a letter was drawn.
  int lit = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) lit += png->at(x, y) == 50;
  }
  EXPECT_GT(lit, 8);
}
}  // namespace
