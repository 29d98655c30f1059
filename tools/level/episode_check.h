#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "level_finding.h"

// Checks the bytes of the episode list of game directory `dir`: CR LF line
// ends, a title line and a file line per episode, titles of at most 16
// characters and names of at most 12, no more episodes than the selection
// offers, and each level file present in `dir` (found as the game finds it)
// and checked as a level file.
std::vector<LevelFinding> checkEpisodeList(const std::filesystem::path& dir, const std::vector<uint8_t>& bytes);

// Whether `file` is named as the episode list ("episode.lst" in any case).
bool isEpisodeList(const std::filesystem::path& file);
