#pragma once

#include "formats/save_file.h"

// Whether a slot's values are ones the game itself can have saved: finite
// reals, a view position of 17 + 14k within 17 to 647, the hero near the
// screen, speeds of at most 10, and a level file name that stays in the game
// directory. Any finite level number is one: the level cheat takes 2.5 or -4
// and play goes on. Anything else came from a damaged or edited file and
// would crash the game if loaded.
bool isLoadableSave(const SavedGame& saved);
