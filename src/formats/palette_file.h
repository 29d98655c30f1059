#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// A palette file: text of 768 numbers, the red, green and blue levels of
// entries 0 to 255 in turn (0..63 in a good file), written one a line with
// CR LF line ends. Anything after the 768th number is not read.
inline constexpr int kPaletteNumbers = 768;

// Gives the numbers of a palette file's text to `take`, with their place
// (0 to 767), in the order they stand. A text that ends early is error 62.
void readPaletteNumbers(std::vector<uint8_t> bytes,
                        const std::function<void(int place, double value)>& take);

// 256 colours of 6-bit levels (red, green, blue), as they are written.
using PaletteColours = std::array<std::array<uint8_t, 3>, 256>;

// The text of a palette file: one number a line, CR LF line ends.
std::vector<uint8_t> paletteFileBytes(const PaletteColours& colours);
