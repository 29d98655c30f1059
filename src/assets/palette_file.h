#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class Machine;

// One palette as read from a palette file: red, green, blue of entries 0 to
// 255, as the 16-bit numbers the file holds (0..63 in a good file).
struct PaletteLevels {
  std::array<int16_t, 256> red{}, green{}, blue{};
};

// Reads the first 768 numbers of a palette file. A missing file is error 53,
// one that ends early error 62.
PaletteLevels readPaletteFile(Machine& machine, std::string_view name);
