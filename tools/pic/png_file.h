#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An 8-bit indexed image with its 8-bit palette and text notes.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;                  // width x height, rows top to bottom
  std::vector<std::array<uint8_t, 3>> palette;  // up to 256 entries
  std::vector<std::pair<std::string, std::string>> notes;  // tEXt chunks
};

std::vector<uint8_t> encodeIndexedPng(const IndexedImage& image);
std::vector<uint8_t> encodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);

// Any indexed PNG (bit depths 1 to 8, expanded to one byte a pixel); throws
// ToolError for anything else.
IndexedImage readIndexedPng(const std::filesystem::path& path);
