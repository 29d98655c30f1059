// The main menu on the headless host: moves, their tones, the glide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/trace.h"
#include "platform/virtual_time.h"
#include "platform/vector_draw.h"
#include "shell/menu_penguins.h"
#include "shell/shell_script.h"

namespace {

// Keys from here on find the menu at rest after the skipped intro.
constexpr double kMenuReady = 2.0;

// The glide tones of a move (sound mode 3): nine steps of 16 engine ticks.
std::vector<SoundEvent> glideTones(const GameRun& run, double from) {
  std::vector<SoundEvent> glide;
  for (const SoundEvent& s : soundsOf(run, from))
    if (s.ticks == 16 && glide.size() < 9) glide.push_back(s);
  return glide;
}

// Screens drawn from a screenshot with the menu's own pen strings.
class PenguinScreens {
 public:
  explicit PenguinScreens(const Shot& atRestOnItem1) {
    display_.enterGraphicsMode();
    std::copy(atRestOnItem1.pixels.begin(), atRestOnItem1.pixels.end(), display_.frameBuffer().begin());
    draw(85, 0, kMenuPenguinErase);
    erased_ = display_.frameBuffer();
  }

  // Both penguins drawn on the emptied menu at left y and angle.
  std::vector<uint8_t> with(int y, int angle) {
    display_.frameBuffer() = erased_;
    draw(y, angle, kMenuPenguinDraw);
    return std::vector<uint8_t>(display_.frameBuffer().begin(), display_.frameBuffer().end());
  }
  std::vector<uint8_t> withoutPenguins() const { return std::vector<uint8_t>(erased_.begin(), erased_.end()); }

 private:
  void draw(int y, int angle, const char* figure) {
    const int mirror = angle + 180 > 360 ? angle + 180 - 360 : angle + 180;
    drawVectorString(display_, "BM20," + std::to_string(y) + "TA" + std::to_string(angle) + figure);
    drawVectorString(display_, "BM300," + std::to_string(y + 20) + "TA" + std::to_string(mirror) + figure);
  }
  VirtualTime now_ = 0;
  Trace trace_{now_};
  Display display_{trace_};
  std::array<uint8_t, Display::kWidth * Display::kHeight> erased_{};
};

TEST(MainMenu, MovingDownGlidesAndSpinsThePenguinsWithRisingTones) {
  ShellScript game("menu-glide");
  game.at(0.1, "tap Esc");
  game.shot(kMenuReady - 0.1);
  game.at(kMenuReady, "tap Down");
  game.shots(kMenuReady, kMenuReady + 0.35, 0.002);
  game.shot(kMenuReady + 0.6);
  game.at(kMenuReady + 1, "quit");
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0);

  // "b50" in octave 4, then the nine steps' tones.
  const std::vector<SoundEvent> sounds = soundsOf(run, kMenuReady);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front().hz, 1976);
  std::vector<int> glide;
  for (const SoundEvent& s : glideTones(run, kMenuReady)) glide.push_back(s.hz);
  EXPECT_EQ(glide, (std::vector<int>{400, 800, 1200, 1600, 2000, 2400, 2800, 3200, 3600}));

  // Every screen seen during the glide is one of its steps, in order: the left
  // penguin at y 85, 87, ... 99 and 102 turning by 40 degrees a step (the
  // last, at 360 degrees, looks like the rest on item 2).
  const Shot atRest = game.shotNumber(0);
  ASSERT_TRUE(atRest.graphics());
  PenguinScreens screens(atRest);
  EXPECT_EQ(screens.with(85, 0), atRest.pixels);
  std::vector<std::vector<uint8_t>> steps;
  for (int k = 1; k <= 9; ++k) steps.push_back(screens.with(static_cast<int>(85 + 2.125 * (k - 1)), 40 * k));
  int lastStep = 0, stepsSeen = 0;
  for (int i = 1; i < game.shotCount(); ++i) {
    const Shot shot = game.shotNumber(i);
    if (shot.pixels == atRest.pixels || shot.pixels == screens.withoutPenguins()) continue;
    const auto step = std::find(steps.begin(), steps.end(), shot.pixels);
    ASSERT_NE(step, steps.end()) << "shot " << i << " shows no glide step";
    const int k = static_cast<int>(step - steps.begin()) + 1;
    EXPECT_GE(k, lastStep);
    if (k != lastStep) ++stepsSeen;
    lastStep = k;
  }
  EXPECT_EQ(lastStep, 9);
  EXPECT_GE(stepsSeen, 7);
  EXPECT_EQ(game.shotNumber(game.shotCount() - 1).pixels, screens.with(102, 0));
}

TEST(MainMenu, GlideStepsPauseSilentlyBelowSoundMode3AndNotAtAllAbove) {
  struct Case {
    int soundMode;
    size_t silentPauses;  // frequency 0 for 0.5 clock ticks
  };
  for (const Case& c : {Case{1, 9}, Case{2, 9}, Case{4, 0}, Case{255, 0}}) {
    SCOPED_TRACE(c.soundMode);
    ShellScript game("menu-pauses-" + std::to_string(c.soundMode));
    game.setSoundMode(c.soundMode);
    game.at(0.1, "tap Esc").at(kMenuReady, "tap Down").at(kMenuReady + 0.9, "quit");
    const GameRun run = game.run();
    ASSERT_EQ(run.status, 0);
    const std::vector<SoundEvent> sounds = soundsOf(run, kMenuReady);
    ASSERT_EQ(sounds.size(), c.silentPauses);
    for (const SoundEvent& s : sounds) {
      EXPECT_EQ(s.hz, 0);
      EXPECT_EQ(s.ticks, 16);
    }
    if (sounds.empty()) continue;
    // Each pause is queued as the one before it begins, so the last one ends
    // two pauses after it is queued: nine pauses, about a quarter second.
    const double pause = 16 * kSoundTickDivisor / double(kPitHz);
    EXPECT_NEAR(sounds.back().t + 2 * pause - sounds.front().t, 9 * pause, 0.002);
  }
}

TEST(MainMenu, UpOnTheFirstItemAndDownOnTheLastDoNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> keysBefore;  // one a second from kMenuReady
    const char* key;
  };
  for (const Case& c : {Case{"up-on-1", {}, "Up"}, Case{"down-on-3", {"Down", "Down"}, "Down"},
                        Case{"capital-H-on-1", {}, "H"}}) {
    SCOPED_TRACE(c.name);
    ShellScript game(std::string("menu-still-") + c.name);
    game.at(0.1, "tap Esc");
    double t = kMenuReady;
    for (const char* key : c.keysBefore) game.at(t++, std::string("tap ") + key);
    game.shot(t);
    game.at(t + 0.1, std::string("tap ") + c.key);
    game.shot(t + 0.6);
    game.at(t + 0.7, "quit");
    const GameRun run = game.run();
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(soundsOf(run, t).empty());
    EXPECT_EQ(game.shotNumber(0).pixels, game.shotNumber(1).pixels);
  }
}

TEST(MainMenu, TheKeyReadInAGlidesLastStepCounts) {
  // Timing of a glide down from item 1 and back up, from a run without extra keys.
  ShellScript reference("menu-reference");
  reference.at(0.1, "tap Esc").at(kMenuReady, "tap Down").at(kMenuReady + 1, "tap Up");
  reference.at(kMenuReady + 2, "quit");
  const GameRun timing = reference.run();
  const std::vector<SoundEvent> down = glideTones(timing, kMenuReady);
  const std::vector<SoundEvent> up = glideTones(timing, kMenuReady + 1);
  ASSERT_EQ(down.size(), 9u);
  ASSERT_EQ(up.size(), 9u);
  std::vector<int> upTones;
  for (const SoundEvent& s : up) upTones.push_back(s.hz);
  EXPECT_EQ(upTones, (std::vector<int>{3200, 2800, 2400, 2000, 1600, 1200, 800, 400, 0}));
  EXPECT_EQ(soundsOf(timing, kMenuReady + 1).front().hz, 1760) << "a50 in the octave left behind";
  // A key arriving between the queueing of step k-2's and step k-1's tone is
  // read in step k.
  auto readInStep = [](const std::vector<SoundEvent>& glide, int k) {
    return (glide[k - 3].t + glide[k - 2].t) / 2;
  };

  struct Case {
    const char* name;
    bool alsoUp;
    double keyTime;
    const char* key;
    int jingles;    // 880 Hz: the menu ended
    int downMoves;  // "b50" blips
  };
  for (const Case& c : {Case{"enter-last-step", false, readInStep(down, 9), "Enter", 1, 1},
                        Case{"enter-mid-glide", false, readInStep(down, 5), "Enter", 0, 1},
                        Case{"arrow-after-up", true, readInStep(up, 9), "Down", 0, 1},
                        Case{"capital-P-after-up", true, readInStep(up, 9), "P", 0, 2},
                        Case{"capital-P-mid-glide", true, readInStep(up, 4), "P", 0, 1}}) {
    SCOPED_TRACE(c.name);
    ShellScript game(std::string("menu-last-step-") + c.name);
    game.at(0.1, "tap Esc").at(kMenuReady, "tap Down");
    if (c.alsoUp) game.at(kMenuReady + 1, "tap Up");
    game.at(c.keyTime, std::string("tap ") + c.key);
    game.at(kMenuReady + 1.9, "quit");
    const GameRun run = game.run();
    const std::vector<int> tones = tonesOf(soundsOf(run, kMenuReady));
    EXPECT_EQ(std::count(tones.begin(), tones.end(), 880), c.jingles);
    EXPECT_EQ(std::count(tones.begin(), tones.end(), 1976), c.downMoves);
  }
}

TEST(MainMenu, CancellingTheLoadScreenKeepsTheMenuWithTheCursorOnItem2) {
  ShellScript game("menu-load-cancel");
  game.at(0.1, "tap Esc").at(kMenuReady, "tap Down");
  game.shot(kMenuReady + 0.8);
  game.at(kMenuReady + 1, "tap Enter").at(kMenuReady + 4, "tap Esc");
  game.shot(kMenuReady + 10);
  game.at(kMenuReady + 11, "tap Up");
  game.at(kMenuReady + 12, "quit");
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0);
  const auto printed = run.printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "     * Frostopia 2 *  "), 1) << "not reloaded";
  EXPECT_EQ(game.shotNumber(1).pixels, game.shotNumber(0).pixels);
  EXPECT_EQ(game.shotNumber(1).palette, game.shotNumber(0).palette);
  // Up from item 2: "a50" in the jingle's octave 3, then the glide.
  const std::vector<SoundEvent> up = soundsOf(run, kMenuReady + 11);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.front().hz, 880);
  EXPECT_EQ(glideTones(run, kMenuReady + 11).size(), 9u);
}

}  // namespace
