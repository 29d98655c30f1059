#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen_image.h"

struct RenderRequest {
  std::vector<uint8_t> levelFileBytes;
  std::filesystem::path gameDir;  // holds the sprite sheets and blocks.pal
  int level = 0;                  // 0: every level of the file, stacked
  int firstColumn = 1;
  int lastColumn = 646;
  bool grid = false;                 // cell lines, numbers, screen edges, the start
  std::filesystem::path pathScript;  // when set, the hero's path when this script plays
};

// Draws the levels with the game's own column drawer and tile images, ten
// rows of 20 pixels per level, complete beams as glowing lines, and the marks
// asked for. Only the levels drawn are kept in memory, and a map of every
// level of a large file is refused. Throws GameError for missing sheets and
// std::runtime_error for a level the file does not hold, a map too large and
// a script that cannot be played.
ScreenImage renderMap(const RenderRequest& request);
