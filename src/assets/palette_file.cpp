/*
 * Reads the numbers as red, green, blue triples in entry order, so entry 2 takes the 7th, 8th and
 * 9th. Anything after the last triple is left unread.
 */
#include "assets/palette_file.h"

#include "platform/machine.h"
#include "platform/numeric.h"
#include "platform/text_input.h"

PaletteLevels readPaletteFile(Machine& machine, std::string_view name) {
  TextInput input(machine.files.readAll(name));
  PaletteLevels levels;
  for (int i = 0; i < 256; ++i) {
    levels.red[i] = toInt16(input.readNumber());
    levels.green[i] = toInt16(input.readNumber());
    levels.blue[i] = toInt16(input.readNumber());
  }
  return levels;
}
