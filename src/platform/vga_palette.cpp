#include "platform/vga_palette.h"

namespace {
constexpr std::array<PaletteColour, 16> kTextColours = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

constexpr std::array<uint8_t, 16> kGreys = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Levels from weakest to strongest of each ramp: brightness 63, 28, 16, each
// at high, middle and low saturation.
constexpr uint8_t kRampLevels[9][5] = {
    {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// One ramp goes blue, magenta, red, yellow, green, cyan and back towards blue.
// Each entry names the level (0..4) of red, green and blue.
constexpr uint8_t kRampSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

constexpr std::array<PaletteColour, 256> buildDefault() {
  std::array<PaletteColour, 256> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kTextColours[i];
  for (int i = 0; i < 16; ++i) palette[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  for (int ramp = 0; ramp < 9; ++ramp) {
    for (int step = 0; step < 24; ++step) {
      const uint8_t* levels = kRampLevels[ramp];
      const uint8_t* s = kRampSteps[step];
      palette[32 + ramp * 24 + step] = {levels[s[0]], levels[s[1]], levels[s[2]]};
    }
  }
  return palette;  // 248..255 stay black
}

constexpr std::array<PaletteColour, 256> kDefault = buildDefault();
}  // namespace

const std::array<PaletteColour, 256>& vgaDefaultPalette() { return kDefault; }

const std::array<PaletteColour, 16>& vgaTextColours() { return kTextColours; }
