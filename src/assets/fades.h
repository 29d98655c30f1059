#pragma once

#include <string_view>

class Machine;

// Fades every palette entry from its current colour to the palette file's.
void fadeInFromFile(Machine& machine, std::string_view fileName, int step);
// step > 0 toward white, step < 0 toward black, 0 returns at once.
void fadeScreen(Machine& machine, int step);
// All 256 entries to (level, level, level) at once.
void setAllPaletteEntries(Machine& machine, int level);
