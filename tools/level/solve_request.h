#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "beam_search.h"
#include "shell/level_start.h"

// What `frostopia2-level solve` is asked to do.
struct SolveRequest {
  std::string dir;
  int episode = 0;
  LevelStart level;  // level 0: an episode
  std::filesystem::path out;
  int jobs = 0;  // 0: as many as suit the machine
  SearchLimits limits;
};

// The arguments after "solve"; nothing when they are not a whole request
// (numbers are taken whole: "1x" is no episode).
std::optional<SolveRequest> parseSolveRequest(const std::vector<std::string>& args);
