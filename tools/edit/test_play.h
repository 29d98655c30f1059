#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor.h"
#include "play_position.h"
#include "game/game_end.h"

class SdlWindow;

// How a test play ended.
struct TestPlayEnd {
  GameEnd end = GameEnd::None;  // Esc, a death, or the goal
  bool levelFinished = false;   // the view scrolled past the level's last column
  bool windowClosed = false;
  int error = 0;                // the game stopped with this error
  CellSpot heroCell;            // the cell under the hero's feet at the end
  long frames = 0;
};

// Plays level `level` of the file `fileBytes` from `column` in the window on
// the game's own code, as a saved game is loaded: the hero drops in from
// above the screen. It ends at Esc, at a death (after the game's own death
// animation), at the goal, or when the level is done. The game's files come
// from `gameDir`; the level file and any saved game go to a directory of
// their own, removed afterwards.
TestPlayEnd testPlay(SdlWindow& window, const std::filesystem::path& gameDir,
                     const std::vector<uint8_t>& fileBytes, int level, int column);

// Describes the end for the status line.
std::string describe(const TestPlayEnd& end, int fromColumn);
