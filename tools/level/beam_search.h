#pragma once

#include <vector>

#include "engine_pool.h"

struct SearchLimits {
  int width = 48;          // snapshots kept per frame at first
  int widestWidth = 1536;  // the most, after widening on dead ends
  int stallFrames = 900;   // frames without progress that count as a dead end
  double seconds = 60;     // wall-clock budget of the whole search
};

// The moves of the best run found from the entry: to the goal when solved,
// otherwise to the furthest point reached.
struct SearchResult {
  bool solved = false;
  bool outOfTime = false;  // the search stopped at its time budget
  std::vector<Move> moves;
  int furthestLevel = 0;
  int furthestColumn = 0;  // level column under the hero at the furthest point
};

// How far into the episode a snapshot is: levels, then pixels.
double progressOf(const GameSnapshot& snapshot);
int heroColumn(const GameSnapshot& snapshot);

// Searches frame by frame from the pool's entry: each kept snapshot is run one
// frame with each move, equal snapshots are merged, and the furthest are kept,
// spread over speeds so that slower runs survive too. A dead end (every run
// dead or stuck) widens the search and takes it back to an earlier frame.
SearchResult searchEpisode(EnginePool& pool, const SearchLimits& limits);
