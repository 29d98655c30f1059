// The start-up as a player meets it: greeting, sound configuration, intro.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/shell_script.h"

namespace {

// A few fade passes from white or black, as a screenshot shows the levels.
constexpr uint8_t kNearWhite = 235, kNearBlack = 20;

// The text has to equal a whole print event; a part of one does not count.
bool hasPrint(const GameRun& run, const std::string& text) {
  const auto printed = run.printed();
  return std::find(printed.begin(), printed.end(), text) != printed.end();
}

std::vector<uint8_t> pictureData(const ShellScript& game, const std::string& name) {
  const std::string bytes = game.readFile(name);
  // The first seven bytes come before the pixels and are skipped, so the file must hold at least
  // seven. What remains is one byte per pixel and compares directly with Shot::pixels.
  return std::vector<uint8_t>(bytes.begin() + 7, bytes.end());
}

TEST(StartUp, EscAtTheGreetingSkipsTheIntroAndTurnsThePaletteWhiteAtOnce) {
  ShellScript game("esc-greeting");
  game.at(0.1, "tap Esc");
  // The step is only 0.002 s because the first palette change is what gets judged. Wider steps
  // could miss the near-white start and catch a later level of the fade.
  game.shots(0.15, 1.6, 0.002);
  game.at(2.0, "quit");
  const GameRun run = game.run();
  EXPECT_EQ(run.status, 0);
  // The fresh game directory has sound mode 3, the setting under which the intro test does hear
  // the tune, so silence here shows that the intro was skipped.
  EXPECT_TRUE(soundsOf(run).empty()) << "no intro tune";

  std::vector<Shot> graphics;
  for (int i = 0; i < game.shotCount(); ++i) {
    Shot shot = game.shotNumber(i);
    // Only shots 320 pixels wide count; the others are dropped so that front() is the first
    // graphics picture.
    if (shot.graphics()) graphics.push_back(std::move(shot));
  }
  ASSERT_FALSE(graphics.empty());
  // The first change from the graphics mode's own palette is to (nearly) white:
  // the menu fading in from white, with nothing shown before it.
  const auto changed = std::find_if(graphics.begin(), graphics.end(), [&](const Shot& s) {
    return s.palette != graphics.front().palette;
  });
  ASSERT_NE(changed, graphics.end());
  EXPECT_TRUE(changed->paletteWithin(kNearWhite, 255));
  EXPECT_EQ(graphics.back().palette, paletteFileAsShown(game.readFile("menu.pal")));
}

TEST(StartUp, TheIntroShowsBothPicturesWithTheirFadesAndTune) {
  ShellScript game("intro");
  // Shots are numbered from 0 in the order they are scripted, so times[i] is the time of shot i.
  const std::vector<double> times = game.shots(2.0, 14.0, 0.05);
  game.at(14.5, "quit");
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0);
  ASSERT_TRUE(hasPrint(run, "Frostopia 2 - Mirdu the penguin slides again."));

  const auto cardPalette = paletteFileAsShown(game.readFile("zrvtxt.pal"));
  const auto titlePalette = paletteFileAsShown(game.readFile("zrvjez.pal"));
  const auto menuPalette = paletteFileAsShown(game.readFile("menu.pal"));
  const std::vector<uint8_t> card = pictureData(game, "zrvtxt.pic");
  const std::vector<uint8_t> title = pictureData(game, "zrvjez.pic");

  // The stages in the order they must come, each found after the one before.
  enum Stage { kCard, kBlack, kTitle, kWhite, kMenu, kDone };
  // Each shot is tested against the current stage only, and a hit moves on by one. A picture that
  // appears too early is therefore not counted, and one shot cannot satisfy two stages.
  int stage = kCard;
  std::vector<double> reached(kDone, -1);
  for (int i = 0; i < game.shotCount() && stage != kDone; ++i) {
    const Shot shot = game.shotNumber(i);
    if (!shot.graphics()) continue;
    bool hit = false;
    switch (stage) {
      case kCard: hit = shot.palette == cardPalette && shot.pixels == card; break;
      // The dark and white stages accept a range of levels, since a shot every 0.05 s may not
      // catch the fade at its very end.
      case kBlack: hit = shot.paletteWithin(0, kNearBlack); break;
      case kTitle: hit = shot.palette == titlePalette && shot.pixels == title; break;
      case kWhite: hit = shot.paletteWithin(kNearWhite, 255); break;
      case kMenu: hit = shot.palette == menuPalette; break;
    }
    // The time is stored under the stage just met, before the counter moves on: a hit in kCard
    // fills reached[0] and makes kBlack the next stage.
    if (hit) reached[stage++] = times[i];
  }
  ASSERT_EQ(stage, kDone);

  // The tune starts when the title is up and ends before the white-out.
  const std::vector<SoundEvent> tune = soundsOf(run, reached[kBlack], reached[kWhite]);
  ASSERT_FALSE(tune.empty());
  EXPECT_EQ(tonesOf(tune), (std::vector<int>{262, 262, 330, 262, 330, 392, 523, 392, 523}));
  // kTitle is met only once the palette is at full strength, so the tune may already have begun
  // during the fade-in.
  EXPECT_LE(tune.front().t, reached[kTitle]);
  EXPECT_TRUE(soundsOf(run, 0, reached[kBlack]).empty());
}

TEST(StartUp, AnUnsetSoundConfigurationRunsTheSetUpAndEndsWithStatus2) {
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
  };
  // Three forms of an unset configuration: no file, a file without bytes, and ten zero bytes.
  for (const Case& c : {Case{"missing", false, ""}, Case{"empty", true, ""},
                        Case{"zero", true, std::string(10, '\0')}}) {
    SCOPED_TRACE(c.name);
    ShellScript game(std::string("sound-cfg-") + c.name);
    if (c.present) {
      game.writeFile("SOUND.CFG", c.bytes);
    } else {
      // freshGameDir() always writes a SOUND.CFG, so the missing case has to delete it.
      std::filesystem::remove(game.dir() / "SOUND.CFG");
    }
    // No script line has been added, so the game has to end without any key or quit; 60 s is the
    // timeout.
    const GameRun run = game.run(60);
    EXPECT_EQ(run.status, 2);
    // Stops the test here unless there is exactly one such event, because the lines below index
    // it.
    ASSERT_EQ(run.events("run").size(), 1u);
    EXPECT_EQ(traceField(run.events("run")[0], "program"), "\"SETUP.EXE\"");
    for (const auto& mode : run.events("mode")) EXPECT_EQ(traceField(mode, "mode"), "\"text\"");
    // Nothing of the game's own after the set-up program.
    const double setUp = traceNumber(run.events("run")[0], "t");
    for (const auto& print : run.events("print")) EXPECT_LT(traceNumber(print, "t"), setUp);
    // This holds for the missing case too, so the file must have been created during the run.
    EXPECT_TRUE(std::filesystem::exists(game.dir() / "SOUND.CFG"));
  }
}

TEST(StartUp, AMissingMakersCardEndsInTheErrorStopWith53) {
  ShellScript game("missing-card");
  std::filesystem::remove(game.dir() / "zrvtxt.pic");
  // The error stop asks for a key, and this tap supplies it.
  game.at(8.0, "tap Space");
  const GameRun run = game.run(60);
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.events("error").size(), 1u);
  EXPECT_EQ(traceNumber(run.events("error")[0], "number"), 53);
  const auto printed = run.printed();
  const auto crashed = std::find(printed.begin(), printed.end(), "Program crashed to error");
  ASSERT_NE(crashed, printed.end());
  // The next two prints are read by position, so they must exist.
  ASSERT_LT(crashed + 2, printed.end());
  // The number is printed with a space on either side, and the match is exact.
  EXPECT_EQ(crashed[1], " 53 ");
  EXPECT_EQ(crashed[2], "Press any key to continue ...");
  EXPECT_EQ(traceField(run.events("mode").back(), "mode"), "\"text\"");
}

TEST(StartUp, SoundModeOneMakesNoToneAnywhere) {
  ShellScript game("sound-mode-1");
  game.setSoundMode(1);
  // Intro, menu moves, the load screen, an episode played and left, the credits.
  game.at(14, "tap Down").at(15, "tap Up");
  game.at(16, "tap Down").at(17, "tap Enter").at(19, "tap Esc");
  game.at(21, "tap Up").at(22, "tap Enter");
  game.at(27, "tap Down").at(27.5, "tap Enter");
  // Esc is held for 0.2 s here instead of being tapped.
  game.at(31, "press Esc").at(31.2, "release Esc");
  // Down at 35 and 36, then Enter at 37.
  for (const double t : {35.0, 36.0, 37.0}) game.at(t, t < 37 ? "tap Down" : "tap Enter");
  const GameRun run = game.run(120);
  EXPECT_EQ(run.status, 0);
  // Shows that an episode was really entered; otherwise the silence would say nothing about play.
  EXPECT_FALSE(run.events("game").empty());
  EXPECT_TRUE(hasPrint(run, "!!! THANX FOR PLAYING Frostopia 2 !!!"));
  const std::vector<SoundEvent> sounds = soundsOf(run);
  EXPECT_FALSE(sounds.empty()) << "the glides still pause";
  // Sound events with hz 0 are still allowed, as tonesOf() leaves them out.
  EXPECT_TRUE(tonesOf(sounds).empty());
}

}  // namespace
