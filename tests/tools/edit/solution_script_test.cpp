/*
 * The tests parse a script of timed key presses and move one tap of Up within it. Times are
 * written back with nine decimals, and a tap is shifted in frames, 70 to the second.
 */
#include "solution_script.h"

#include <gtest/gtest.h>

namespace {

const char* kScript =
    "# found by the solver\r\n"
    "0.424286 press Right\r\n"
    "10.395714 press Up\r\n"
    "10.410000 release Up\r\n"
    "10.420000 release Right\r\n"
    "\r\n"
    "16.838571 press Up\r\n"
    "16.852857 release Up\r\n"
    "20 quit\r\n";

TEST(SolutionScript, KeepsTheTimedLinesAndFindsTheUpPresses) {
  const auto script = SolutionScript::parse(kScript);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->upPresses(), (std::vector<double>{10.395714, 16.838571}));
  // The first line is 23 characters and a line feed, so 33 characters end within the second time.
  EXPECT_EQ(script->text().substr(0, 33), "0.424286000 press Right\n10.395714");
}

TEST(SolutionScript, AMovedTapTakesTheKeysOfItsTwoFramesAlongAndComesLastAmongKeysOfTheSameTime) {
  const auto script = SolutionScript::parse(
      "1 press Right\n"
      "2 release Right\n2 press Up\n3 release Up\n3 press Right\n"
      "5 press Left\n");
  ASSERT_TRUE(script);
  // 210 frames are 3 seconds: the keys at 2 go to 5 and those at 3 to 6, while the press of Left
  // already at 5 stays ahead of them.
  EXPECT_EQ(script->withTapMoved(0, 210).text(),  // three seconds later
            "1.000000000 press Right\n"
            "5.000000000 press Left\n"
            "5.000000000 release Right\n"
            "5.000000000 press Up\n"
            "6.000000000 release Up\n"
            "6.000000000 press Right\n");
  // 140 frames back are 2 seconds, which puts the press exactly at the script's start.
  EXPECT_EQ(script->withTapMoved(0, -140).upPresses(), (std::vector<double>{0}));
  EXPECT_EQ(script->withTapMoved(3, 1).text(), script->text());  // no such tap
}

TEST(SolutionScript, ALineWithoutATimeIsRefused) {
  EXPECT_FALSE(SolutionScript::parse("press Up\n"));
  // A time with no action after it is refused too.
  EXPECT_FALSE(SolutionScript::parse("1.5\n"));
}

}  // namespace
