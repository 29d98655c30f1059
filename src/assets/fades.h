#pragma once

#include <string_view>

class Machine;

// Palette fades, one pass per displayed frame; a fade of step s takes
// round(64 / |s|) + 1 passes. Entry 0 always starts from black.

// Fades every entry from its current colour to the palette file's.
void fadeInFromFile(Machine& machine, std::string_view name, int step);

// step > 0 toward white, step < 0 toward black, 0 does nothing.
void fadeScreen(Machine& machine, int step);

// All 256 entries to (level, level, level) at once.
void setAllPaletteEntries(Machine& machine, int level);
