/*
 * Reads a palette file's numbers into separate red, green and blue arrays.
 */
#include "assets/palette_file.h"

#include "formats/palette_file.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/numeric.h"

PaletteLevels readPaletteFile(Machine& machine, std::string_view name) {
  PaletteLevels levels;
  std::array<int16_t, 256>* const components[3] = {&levels.red, &levels.green, &levels.blue};
  try {
    // The components come interleaved: place 5 is blue (5 % 3 = 2) of entry 1 (5 / 3).
    readPaletteNumbers(machine.files.readAll(name), [&](int place, double value) {
      (*components[place % 3])[static_cast<size_t>(place / 3)] = toInt16(value);
    });
  } catch (GameError& e) {
    // Caught by reference, so the rethrow carries the name.
    if (e.subject.empty()) e.subject = std::string(name);  // the error says which palette
    throw;
  }
  return levels;
}
