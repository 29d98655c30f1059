#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_finding.h"

// Checks the bytes of a level file named `file`: CR LF line ends, lines of
// 646 characters that the game reads as written (no comma, no leading blank
// or quote, only cells that exist), whole ten-line levels, the traps of each
// level (see level_traps.h), levels that come after a goal and are never
// played, and a goal somewhere. Returns the findings in file order.
std::vector<LevelFinding> checkLevelFile(const std::string& file, const std::vector<uint8_t>& bytes);
