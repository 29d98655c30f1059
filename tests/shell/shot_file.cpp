/*
 * Turns PNG files into shots with a fixed 256-entry palette, and scales palette levels from 0..63
 * to 0..255 for comparison with them.
 */
#include "shell/shot_file.h"

#include <utility>

#include "support/png_reading.h"

bool Shot::allOneColour(uint8_t level) const { return paletteWithin(level, level); }

bool Shot::paletteWithin(uint8_t low, uint8_t high) const {
  for (const auto& entry : palette)
    for (const uint8_t component : entry)
      if (component < low || component > high) return false;
  return true;
}

Shot readShot(const std::filesystem::path& file) {
  Shot shot;
  auto png = readIndexedPng(file);
  if (!png) return shot;
  shot.width = png->width;
  shot.height = png->height;
  shot.pixels = std::move(png->pixels);
  // A PNG may store fewer than 256 colours; the remaining entries stay black.
  for (size_t i = 0; i < png->palette.size() && i < shot.palette.size(); ++i)
    shot.palette[i] = png->palette[i];
  return shot;
}

std::array<std::array<uint8_t, 3>, 256> shownPalette(const std::vector<int>& levels) {
  std::array<std::array<uint8_t, 3>, 256> palette{};
  // Level 32 gives (8160 + 31) / 63 = 130, and levels[4] lands in the second component of entry 1.
  for (size_t i = 0; i < 768 && i < levels.size(); ++i)
    palette[i / 3][i % 3] = static_cast<uint8_t>((levels[i] * 255 + 31) / 63);
  return palette;
}
