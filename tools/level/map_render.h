#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A rendered map: 8-bit palette indexes, row by row, with its palette.
struct MapImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> rgb;  // 256 x 3, 8 bits per component
};

struct RenderRequest {
  std::vector<uint8_t> levelFileBytes;
  std::filesystem::path gameDir;  // holds the sprite sheets and blocks.pal
  int level = 0;                  // 0: every level of the file, stacked
  int firstColumn = 1;
  int lastColumn = 646;
};

// Draws the levels with the game's own column drawer and tile images, ten
// rows of 20 pixels per level, complete beams as glowing lines. Throws
// GameError for missing sheets and std::runtime_error for a level the file
// does not hold.
MapImage renderMap(const RenderRequest& request);

// Writes the image as an indexed PNG; false when it cannot be written.
bool writeMapPng(const MapImage& image, const std::filesystem::path& file);
