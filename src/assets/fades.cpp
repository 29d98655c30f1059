#include "assets/fades.h"

#include <cstdlib>

#include "assets/palette_file.h"
#include "platform/machine.h"
#include "platform/numeric.h"

namespace {

int passCount(int step) {
  return static_cast<int>(roundHalfEven(64.0 / std::abs(step))) + 1;
}

// One component one step nearer its goal, never past it.
void approach(int16_t& value, int16_t goal, int step) {
  if (value < goal) {
    value = static_cast<int16_t>(value + step);
    if (value > goal) value = goal;
  }
  if (value > goal) {
    value = static_cast<int16_t>(value - step);
    if (value < goal) value = goal;
  }
}

// Fades from the display's palette, entry 0 taken as black, to `target`.
// Each pass waits for a frame and rewrites the whole palette; the display
// keeps the low byte of each level.
void fadeTo(Machine& machine, const PaletteLevels& target, int step) {
  Display& display = machine.display;
  PaletteLevels current;
  for (int i = 0; i < 256; ++i) {
    const PaletteColour c = display.getPaletteEntry(i);
    current.red[i] = c.red;
    current.green[i] = c.green;
    current.blue[i] = c.blue;
  }
  current.red[0] = current.green[0] = current.blue[0] = 0;

  const int passes = passCount(step);
  for (int pass = 0; pass < passes; ++pass) {
    machine.waitForFrame();
    for (int i = 0; i < 256; ++i) {
      approach(current.red[i], target.red[i], step);
      approach(current.green[i], target.green[i], step);
      approach(current.blue[i], target.blue[i], step);
      display.setPaletteEntry(i, current.red[i] & 0xFF, current.green[i] & 0xFF,
                              current.blue[i] & 0xFF);
    }
  }
}

PaletteLevels uniform(int16_t level) {
  PaletteLevels levels;
  levels.red.fill(level);
  levels.green.fill(level);
  levels.blue.fill(level);
  return levels;
}

}  // namespace

void fadeInFromFile(Machine& machine, std::string_view name, int step) {
  fadeTo(machine, readPaletteFile(machine, name), step);
}

void fadeScreen(Machine& machine, int step) {
  if (step == 0) return;
  fadeTo(machine, uniform(step > 0 ? 63 : 0), std::abs(step));
}

void setAllPaletteEntries(Machine& machine, int level) {
  for (int i = 0; i < 256; ++i) machine.display.setPaletteEntry(i, level & 0xFF, level & 0xFF, level & 0xFF);
}
