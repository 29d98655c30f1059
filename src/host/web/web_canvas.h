#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A colour as the canvas takes it: the bytes red, green, blue, alpha.
constexpr uint32_t canvasColour(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | uint32_t{blue} << 16 | uint32_t{green} << 8 | red;
}

// `count` palette indexes through `colours`, into `out`.
void canvasPixels(const uint8_t* indexes, size_t count, const std::array<uint32_t, 256>& colours,
                  std::vector<uint32_t>& out);
