#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// A screenshot read back: palette indices and the palette (8-bit levels).
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::array<std::array<uint8_t, 3>, 256> palette{};

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool graphics() const { return width == 320; }
  bool allOneColour(uint8_t level) const;
  // Every component of every entry within [low, high].
  bool paletteWithin(uint8_t low, uint8_t high) const;
};

// Reads an 8-bit indexed PNG; a shot with width 0 when it cannot be read.
Shot readShot(const std::filesystem::path& file);

// A palette of 6-bit levels as a screenshot shows it (v * 255 / 63, rounded).
std::array<std::array<uint8_t, 3>, 256> shownPalette(const std::vector<int>& levels);
