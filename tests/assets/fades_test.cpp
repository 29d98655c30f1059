/*
 * Checks palette fades by the refreshes they take and by the palette seen at each wait. The
 * machine runs on virtual time, and its host stores a copy of the palette whenever that time moves
 * on, so a test can look up the state after any pass. Each test first sets a known palette and
 * waits for a frame, then runs the fade and compares single entries with levels worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/fades.h"
#include "asset_test_support.h"

namespace {

// A palette file of entry 0 = `first` and every other entry = `rest`.
std::string paletteText(PaletteColour first, PaletteColour rest) {
  // Gives 256 entries of three numbers, 768 lines in all, in the order red, green, blue.
  std::string text;
  for (int i = 0; i < 256; ++i) {
    const PaletteColour c = i == 0 ? first : rest;
    for (int v : {c.red, c.green, c.blue}) text += std::to_string(v) + "\r\n";
  }
  return text;
}

// Refreshes that `fade` took, after the machine has settled on a refresh.
int framesTaken(Machine& machine, const std::function<void()>& fade) {
  // Starting on a refresh makes the difference a whole number of passes, with no part of a frame
  // left over from the set-up.
  machine.waitForFrame();
  const int64_t before = refreshAt(machine.now());
  fade();
  return static_cast<int>(refreshAt(machine.now()) - before);
}

struct PassCase {
  const char* what;
  int step;
  int passes;
  uint8_t startLevel;  // the whole palette before the fade (already where it goes)
};

class AssetsFadePasses : public testing::TestWithParam<PassCase> {};

// The start palette already equals the fade's target, apart from entry 0 in a white-out, so the
// passes counted here come from the step alone and not from how far the colours have to move.
TEST_P(AssetsFadePasses, OneFramePerPassEvenWhenNothingChanges) {
  const PassCase& c = GetParam();
  AssetMachine m(std::string("passes") + std::to_string(c.step));
  Machine& machine = *m.machine;
  // Written in lower case and opened below as SAME.PAL, so the lookup has to ignore case.
  m.write("same.pal", paletteText({0, 0, 0}, {c.startLevel, c.startLevel, c.startLevel}));
  setAllPaletteEntries(machine, c.startLevel);
  machine.display.setPaletteEntry(0, 0, 0, 0);
  const auto before = machine.display.palette();
  const bool fromFile = std::string(c.what) == "file";
  EXPECT_EQ(framesTaken(machine, [&] {
              if (fromFile) fadeInFromFile(machine, "SAME.PAL", c.step);
              else fadeScreen(machine, c.step);
            }),
            c.passes);
  // Entry 0 starts every fade from black, so a white-out takes it along.
  auto expected = before;
  // Only a positive screen step goes to white; a file fade has black as its target for entry 0,
  // and steps of 0 or less leave it black.
  if (!fromFile && c.step > 0) expected[0] = {63, 63, 63};
  EXPECT_EQ(machine.display.palette(), expected);
}

// The count is 64 / |step| + 1: step 1 gives 65, step 2 gives 33, step 4 gives 17, and the sign
// makes no difference. Step 0 takes no frame and leaves level 17 as it was.
INSTANTIATE_TEST_SUITE_P(Steps, AssetsFadePasses,
                         testing::Values(PassCase{"file", 1, 65, 40}, PassCase{"file", 2, 33, 40},
                                         PassCase{"file", 4, 17, 40}, PassCase{"screen", 1, 65, 63},
                                         PassCase{"screen", 2, 33, 63}, PassCase{"screen", 4, 17, 63},
                                         PassCase{"screen", -1, 65, 0}, PassCase{"screen", -2, 33, 0},
                                         PassCase{"screen", 0, 0, 17}));

TEST(AssetsFades, StepTwoClampsAtSixtyThreeOnTheThirtySecondPass) {
  AssetMachine m("clamp");
  Machine& machine = *m.machine;
  m.write("up.pal", paletteText({0, 0, 0}, {63, 37, 0}));
  setAllPaletteEntries(machine, 0);
  machine.waitForFrame();
  // The next copy to be stored gets this index: it is made by the fade's first wait, before any
  // pass has shown.
  const size_t first = m.palettes().size();
  fadeInFromFile(machine, "up.pal", 2);
  // palettes()[first + k] is the palette after k passes.
  const auto after = [&](int passes) { return m.palettes().at(first + passes)[5]; };
  // Red rises by 2 a pass: 31 passes give 62, and the 32nd would give 64 but stops at 63. Green is
  // 36 after 18 passes and stops at its odd target 37 instead of reaching 38.
  EXPECT_EQ(after(1).red, 2);
  EXPECT_EQ(after(31).red, 62);
  EXPECT_EQ(after(32).red, 63);
  EXPECT_EQ(after(18).green, 36);
  EXPECT_EQ(after(19).green, 37);
  EXPECT_EQ(machine.display.getPaletteEntry(5), (PaletteColour{63, 37, 0}));
}

TEST(AssetsFades, EntryZeroIsBlackFromTheFirstPassAfterAWhiteOut) {
  AssetMachine m("white");
  Machine& machine = *m.machine;
  m.write("pic.pal", paletteText({0, 0, 0}, {20, 30, 40}));
  setAllPaletteEntries(machine, 63);
  machine.waitForFrame();
  const size_t first = m.palettes().size();
  fadeInFromFile(machine, "pic.pal", 1);
  // Stepping down from 63 would leave entry 0 at 62 here; it is black at once instead.
  EXPECT_EQ(m.palettes().at(first + 1)[0], (PaletteColour{0, 0, 0}));
  EXPECT_EQ(m.palettes().at(first + 1)[1], (PaletteColour{62, 62, 62}));
  // After 23 passes 63 has come down to 40, which is blue's target; from the next pass on blue
  // stays there while red and green go on to 39.
  EXPECT_EQ(m.palettes().at(first + 23)[1], (PaletteColour{40, 40, 40}));
  EXPECT_EQ(m.palettes().at(first + 24)[1], (PaletteColour{39, 39, 40}));
  EXPECT_EQ(machine.display.getPaletteEntry(1), (PaletteColour{20, 30, 40}));
}

TEST(AssetsFades, FadeScreenMovesFourLevelsAFrameToWhite) {
  AssetMachine m("four");
  Machine& machine = *m.machine;
  setAllPaletteEntries(machine, 0);
  machine.display.setPaletteEntry(3, 61, 10, 0);
  machine.waitForFrame();
  const size_t first = m.palettes().size();
  fadeScreen(machine, 4);
  // Each channel stops at 63 by itself: red 61 + 4 is cut to 63 while green and blue move the full
  // 4. Blue, starting from 0, is the last to arrive: 15 passes give 60, the 16th gives 63.
  EXPECT_EQ(m.palettes().at(first + 1)[3], (PaletteColour{63, 14, 4}));
  EXPECT_EQ(m.palettes().at(first + 15)[3], (PaletteColour{63, 63, 60}));
  EXPECT_EQ(m.palettes().at(first + 16)[3], (PaletteColour{63, 63, 63}));
  for (const PaletteColour& c : machine.display.palette()) EXPECT_EQ(c, (PaletteColour{63, 63, 63}));
}

}  // namespace
