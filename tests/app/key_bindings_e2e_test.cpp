#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_loop_harness.h"
#include "formats/player_settings.h"
#include "platform/files.h"
#include "formats/save_file.h"
#include "support/game_run.h"

namespace {

// Into the game on "savept.lev" (a floor with a save point in columns 12 and
// 13, reached at about 19 s): Esc skips the intro, Enter on "new game", Enter
// on the only episode.
const std::string kNewGame = "0.5 tap Esc\n8 tap Enter\n14 tap Enter\n";

// The play script lines of a tap of `keyName`, as the window hands it to the
// game with the player's settings.
std::string tap(const PlayerSettings& settings, double at, const std::string& keyName) {
  const std::string name = scriptKeyName(settings.bindings.bound(*keyByName(keyName)));
  return std::to_string(at) + " press " + name + "\n" + std::to_string(at + 0.05) + " release " +
         name + "\n";
}

std::vector<std::string> framesFrom(const GameRun& run, size_t from) {
  std::vector<std::string> frames;
  for (size_t i = from; i < run.trace.size(); ++i) {
    if (traceField(run.trace[i], "ev") == "\"frame\"") frames.push_back(run.trace[i]);
  }
  return frames;
}

// The save screen's slot list moves with bound keys as with the arrows, its
// name line gets the letters typed, and in play a bound key jumps as Up does.
TEST(KeyBindingsEndToEnd, BoundKeysWorkInMenusAndPlayAndTypeThemselvesInNames) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings bindings =
      parseSettings("bind.w = Up\nbind.s = Down\nbind.e = Enter\n", problems);
  ASSERT_TRUE(problems.empty());
  const PlayerSettings none;
  // On the save screen: Down, Up (back on slot 1), Enter; the name "wex",
  // Enter; in play again, a jump.
  auto script = [&](const PlayerSettings& s, const std::string& letters) {
    std::string text = kNewGame + tap(s, 21, "s") + tap(s, 21.5, "w") + tap(s, 22, "e");
    for (size_t i = 0; i < letters.size(); ++i) {
      text += tap(s, 24 + 0.2 * static_cast<double>(i), std::string(1, letters[i]));
    }
    return text + "27 tap Enter\n" + tap(s, 34, "w") + "40 quit\n";
  };
  const ScopedGameDir bound("bindings-bound", "saves");
  const GameRun withBindings = runGame(bound.path, script(bindings, "wex"));
  ASSERT_EQ(withBindings.status, 0);
  EXPECT_EQ(readSlotNames(Files(bound.path))[0], "wex       ");

  // The same with the arrows and Enter, and the name typed: the same game.
  const ScopedGameDir plain("bindings-plain", "saves");
  std::string arrows = kNewGame + "21 tap Down\n21.5 tap Up\n22 tap Enter\n24 type wex\n" +
                       "27 tap Enter\n34 press Up\n34.05 release Up\n40 quit\n";
  const GameRun withArrows = runGame(plain.path, arrows);
  ASSERT_EQ(withArrows.status, 0);
  EXPECT_EQ(readSlotNames(Files(plain.path))[0], "wex       ");
  const size_t boundSaved = withBindings.indexOf("print", "\"SAVE GAME\"");
  const size_t plainSaved = withArrows.indexOf("print", "\"SAVE GAME\"");
  ASSERT_LT(boundSaved, withBindings.trace.size());
  const std::vector<std::string> frames = framesFrom(withBindings, boundSaved);
  EXPECT_EQ(frames, framesFrom(withArrows, plainSaved));
  bool jumped = false;
  for (const std::string& f : frames) jumped = jumped || traceNumber(f, "speedY") < -1;
  EXPECT_TRUE(jumped);

  // Without the bindings the same keys only type: no jump.
  const ScopedGameDir unbound("bindings-none", "saves");
  const GameRun withoutBindings = runGame(unbound.path, script(none, "wex"));
  ASSERT_EQ(withoutBindings.status, 0);
  EXPECT_NE(readSlotNames(Files(unbound.path))[0], "wex       ");
  EXPECT_NE(framesFrom(withoutBindings, 0), framesFrom(withBindings, 0));
}

// Cheat codes are typed text: bound letters still make them up.
TEST(KeyBindingsEndToEnd, ACheatCodeTypedWithBoundLettersStillWorks) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = parseSettings(
      "bind.o = Up\nbind.x = Down\nbind.s = Right\nbind.k = Left\nbind.y = Enter\n", problems);
  ASSERT_TRUE(problems.empty());
  const std::string code = "mojoonqxsky+";
  std::string script;
  for (size_t i = 0; i < code.size(); ++i) {
    script += tap(s, 0.5 + 0.1 * static_cast<double>(i), std::string(1, code[i]));
  }
  GameLoopHarness game("bindings-cheat");
  game.writeLevels({LevelText().fill(1, 646, 8, '1')});
  const LoopRun run = game.run(standingAt(150), 1, script + "3 quit\n");
  EXPECT_NE(script.find("press o as Up"), std::string::npos);
  EXPECT_NE(std::find(run.printed.begin(), run.printed.end(), "Mirdu learned to fly   "),
            run.printed.end());
}

}  // namespace
