#pragma once

#include <array>

#include "platform/display.h"

// The palette loaded by the mode switches: the 16 text colours, 16 greys,
// nine 24-colour hue ramps (three brightnesses, three saturations each) and
// eight blacks.
const std::array<PaletteColour, 256>& vgaDefaultPalette();

// The 16 colours of the text mode (6-bit levels).
const std::array<PaletteColour, 16>& vgaTextColours();

// A 6-bit level as an 8-bit one: round(v x 255 / 63).
constexpr uint8_t eightBitLevel(uint8_t level) { return static_cast<uint8_t>((level * 255 + 31) / 63); }
