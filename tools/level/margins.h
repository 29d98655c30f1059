#pragma once

#include <vector>

#include "engine_pool.h"
#include "path_replay.h"

// What the solution asks of the player in one level.
struct LevelFigures {
  int level = 0;
  long frames = 0;  // frames played in the level
  int margin = 0;   // the narrowest window, in frames, of a key event in the level
};

// The widest window measured: an event that still works this many frames
// early and late, or a level that needs no timed event, shows kWidestMargin.
inline constexpr int kWidestShift = 30;
inline constexpr int kWidestMargin = 2 * kWidestShift + 1;

// For each level the replay finished (reached the next level or the goal):
// its frames, and the narrowest window of its timed key events, found by
// moving each event earlier and later frame by frame, the other moves left
// as they are, and playing on until the level is done (or the run is back
// where the solution was). The events are the Up taps (plainMoves has taken
// out those not needed) and the changes of the arrow held (a press, a
// release, or both at once); a change moves no further than the changes
// beside it. Then each tap is moved to the middle of its window, where that
// still finishes its level (`moves` and `replay` are brought up to date),
// and the windows are measured again there: the margin is the narrowest.
std::vector<LevelFigures> measureLevels(EnginePool& pool, std::vector<Move>& moves, Replay& replay);
