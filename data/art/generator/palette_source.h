#pragma once

#include <array>
#include <filesystem>

struct Rgb {
  int red = 0, green = 0, blue = 0;  // 6-bit levels
  bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 256>;

// Reads a palette source: lines "INDEX R G B", "ramp FIRST LAST R G B R G B"
// (a straight ramp, both ends included) and "include FILE"; '#' starts a
// comment. Entries not named stay black. Throws std::runtime_error.
Palette readPaletteSource(const std::filesystem::path& path);

// The game's palette file: 768 numbers, one a line, CR LF line ends.
void writePaletteFile(const Palette& palette, const std::filesystem::path& path);
