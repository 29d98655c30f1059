#pragma once

#include <array>
#include <string>
#include <vector>

#include "level_finding.h"
#include "level/level_store.h"

// The ten rows of one level as the game holds them (646 characters each).
using LevelRows = std::array<std::string, LevelStore::kRows>;

// The traps of one level that the game's rules set for a maker: beam
// emitters that do not pair, a goal the hero never touches, deadly tiles and
// save points it never touches, no floor under the start, pieces in the
// first screen's columns that the game does not draw, beams that show where
// they do not kill, and screens with more enemies or beams than the game
// keeps. Each finding is `place` (file and level) with its cell and message.
std::vector<LevelFinding> checkLevelTraps(const LevelRows& rows, const LevelFinding& place);

// Whether the level holds a goal cell that the hero's head or body can
// reach (the game ends there, so the levels after it are never played).
bool holdsTouchableGoal(const LevelRows& rows);
