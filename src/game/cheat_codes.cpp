/*
 * Watches the last six typed characters for codes, once a frame. The switch code turns the cheats
 * on or off through cheatLength in Program, which is both the flag and the number of characters
 * compared. While they are on, the typed tail is looked up in a table, and the function found
 * there changes the game or loop state or opens a screen.
 */
#include "game/cheat_codes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/game_loop_state.h"
#include "formats/game_state.h"
#include "game/column_drawing.h"
#include "game/game_screens.h"
#include "game/program.h"

namespace {
constexpr std::string_view kSwitchCode = "MOJOON";
constexpr size_t kCodeLength = 6;
constexpr int kPollsPerFrame = 10;

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Carries what a cheat may need, so that all of them share one signature and fit the table.
struct CheatTurn {
  Program& program;
  GameLoopState& loop;
  GameState& state;
  Display& display() { return program.machine.display; }
  void say(std::string_view message) {
    display().moveTextCursor(2, 2);
    display().printLine(message);
  }
};

void jumpToPosition(CheatTurn& t) {
  t.display().moveTextCursor(1, 1);
  Single wanted = t.program.machine.inputNumber("Level position");
  // redrawView snaps the number first, so the stored column is a valid view: 100 becomes 101,
  // which is 17 + 14 x 6.
  t.state.scrollColumn = redrawView(t.program, wanted);
  // Without this the code would still be the typed tail in the next frame and act again.
  t.loop.typedKeys.clear();
}

void warpToLevel(CheatTurn& t) {
  t.display().moveTextCursor(1, 1);
  const Single n = t.program.machine.inputNumber("Level number");
  // This frame's move passes x 280; the scroll passes column 647 and enters level n.
  t.state.levelNumber = n - 1;
  // Just over the 280 that runFrame tests later in the frame; the -100 below is far above its fall
  // line of 134.
  t.state.playerX = 281;
  t.state.playerY = -100;
  t.state.scrollColumn = 647;
  t.loop.typedKeys.clear();
}

void startFlying(CheatTurn& t) {
  t.loop.flyingMode = true;
  t.say("Mirdu learned to fly   ");
  t.loop.typedKeys.clear();
}

void stopFlying(CheatTurn& t) {
  t.loop.flyingMode = false;
  t.say("Mirdu forgot how to fly");
  t.loop.typedKeys.clear();
}

void openSaveScreen(CheatTurn& t) {
  t.program.screens.showSaveScreen(t.program, t.state);
  t.loop.typedKeys.clear();
}

// The typed keys stay here, so the code can match again next frame, which only sets the same flag
// again.
void showFrameRate(CheatTurn& t) { t.loop.frameRateShown = true; }
void hideFrameRate(CheatTurn& t) { t.loop.frameRateShown = false; }

struct Cheat {
  std::string_view code;
  void (*act)(CheatTurn&);
};

// Compared in this order; the first match acts.
constexpr std::array<Cheat, 7> kCheats = {{
    {"QXJUMP", jumpToPosition},
    {"QXGOTO", warpToLevel},
    {"QXSKY+", startFlying},
    {"QXSKY-", stopFlying},
    {"QXKEEP", openSaveScreen},
    {"QXMTR+", showFrameRate},
    {"QXMTR-", hideFrameRate},
}};

void switchCheatMode(Program& program) {
  Display& display = program.machine.display;
  display.moveTextCursor(2, 2);
  display.setTextColour(10);
  if (program.cheatLength == 0) {
    display.printLine(" MOJOON ENABLED          ");
    program.cheatLength = static_cast<int>(kCodeLength);
  } else {
    display.printLine(" MOJOON DISABLED         ");
    program.cheatLength = 0;
  }
}
}  // namespace

void checkCheatCodes(Program& program, GameLoopState& loop, GameState& state) {
  std::string& typed = loop.typedKeys;
  for (int i = 0; i < kPollsPerFrame; ++i) typed += program.machine.pollTypedKey();
  // Keeps the newest six: AQXJUMP becomes QXJUMP.
  if (typed.size() > kCodeLength) typed.erase(0, typed.size() - kCodeLength);

  if (upperCase(typed) == kSwitchCode) {
    switchCheatMode(program);
    typed.clear();
  }

  // Zero while the cheats are off or nothing is typed. With fewer than six characters no code can
  // match, as each has six.
  const size_t compared = std::min(typed.size(), static_cast<size_t>(program.cheatLength));
  if (compared == 0) return;
  const std::string tail = upperCase(std::string_view(typed).substr(typed.size() - compared));
  for (const Cheat& cheat : kCheats) {
    if (tail == cheat.code) {
      CheatTurn turn{program, loop, state};
      cheat.act(turn);
      return;
    }
  }
}
