#pragma once

#include <climits>
#include <vector>

#include "engine_pool.h"

struct SearchLimits {
  int width = 48;          // snapshots kept per frame at first
  int widestWidth = 1536;  // the most, after widening on dead ends
  int stallFrames = 600;   // frames without progress that count as a dead end
  double seconds = 60;     // wall-clock budget of the whole search
  int lastLevel = INT_MAX;  // reaching the level after this one solves it, as the goal does
};

// The moves of the best run found from the entry: to the goal when solved,
// otherwise to the furthest point reached.
struct SearchResult {
  bool solved = false;
  bool outOfTime = false;  // the search stopped at its time budget
  int gameError = 0;       // the number of a game error that ended a run, if one did
  std::vector<Move> moves;
  int furthestLevel = 0;
  int furthestColumn = 0;  // level column under the hero at the furthest point
};

// Searches frame by frame from the pool's entry, to the goal or past
// limits.lastLevel: each kept snapshot is run one
// frame with each move (arrows change every 4th frame, Up is tried wherever
// the hero may jump), equal snapshots are merged, and `width` are kept:
// shared out among the speeds the runs head for, and within each share the
// furthest across speed classes and a spread of runs further behind. A dead
// end (every run dead, or no progress for stallFrames) doubles the width and
// takes the search back to before the furthest point was reached.
SearchResult searchEpisode(EnginePool& pool, const SearchLimits& limits);
