#pragma once

#include <vector>

#include "engine_pool.h"
#include "path_replay.h"

// What the solution asks of the player in one level.
struct LevelFigures {
  int level = 0;
  long frames = 0;  // frames played in the level
  int margin = 0;   // the narrowest window, in frames, of a tap in the level
};

// The widest window measured: a tap that still works this many frames early
// and late, or a level that needs no tap, shows kWidestMargin.
inline constexpr int kWidestShift = 30;
inline constexpr int kWidestMargin = 2 * kWidestShift + 1;

// For each level the replay finished (reached the next level or the goal):
// its frames, and the narrowest window of its taps, found by moving each tap
// earlier and later frame by frame and playing on until the level is done
// (or the run is back where the solution was). Every tap is taken as needed:
// plainMoves has taken out the others.
std::vector<LevelFigures> measureLevels(EnginePool& pool, const std::vector<Move>& moves, const Replay& replay);
