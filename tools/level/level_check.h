#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One finding of the level check: 1-based line and column (0 when the
// finding is about the whole file or line).
struct LevelFinding {
  int line = 0;
  int column = 0;
  std::string message;
};

// Checks the bytes of a level file: CR LF line ends, a line count that is a
// multiple of ten, lines of exactly 646 usable characters (no comma, no
// leading blank or quote), only characters of tiles that exist, beam
// emitters paired in their column (upper above lower), and a goal in the
// last level. Returns the findings in file order.
std::vector<LevelFinding> checkLevelFile(const std::vector<uint8_t>& bytes);
