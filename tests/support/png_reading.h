#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// An 8-bit indexed PNG as it is stored: palette indexes and the palette.
struct IndexedPng {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<std::array<uint8_t, 3>> palette;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Nothing when the file is missing or not an indexed PNG.
std::optional<IndexedPng> readIndexedPng(const std::filesystem::path& file);
