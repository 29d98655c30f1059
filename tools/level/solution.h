#pragma once

#include <optional>
#include <vector>

#include "app/run_program.h"
#include "beam_search.h"
#include "engine_pool.h"
#include "margins.h"
#include "path_replay.h"

// A search's result played back frame by frame, with the taps it does not
// need taken out.
struct Solution {
  SearchResult found;
  std::vector<Move> moves;
  Replay replay;
};

Solution solveOn(EnginePool& pool, const SearchLimits& limits);

// The sound mode a level's own margin is measured in: its play is the same in
// every mode, but the speaker's queue sets apart moments that are otherwise
// the same, so a search in another mode may take another way.
inline constexpr int kMeasuredSoundMode = 1;

// One level solved alone, from its first frame.
struct AloneSolution {
  Solution solution;
  VirtualTime firstFrame = 0;  // when the level's first frame began
  std::optional<LevelFigures> figures;  // when solved: its frames and margin, its taps centred
  std::string failure;  // when the engines never reached the level
};

// Solves `level` alone on `jobs` engines (in `soundMode`, or as SOUND.CFG
// says) and measures it.
AloneSolution solveAlone(const GameDirectories& dirs, const LevelStart& level, int jobs, SearchLimits limits,
                         std::optional<int> soundMode);
