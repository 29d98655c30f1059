#pragma once

#include <array>
#include <cstdint>

// The 8 x 8 code page 437 character set of the graphics mode's text grid.
// A glyph is eight rows from the top; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

const Glyph& glyphOf(uint8_t code);
