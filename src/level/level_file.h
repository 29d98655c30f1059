#pragma once

#include <string_view>

#include "platform/single.h"

class Files;
class LevelStore;

// Loads level `levelNumber` of the level file `fileName` (12 characters,
// blank-padded) into the store's rows 1 to 10. When the file holds fewer complete levels, the
// caller's number is lowered (by whole steps) to the last complete one; with a
// number below 1 nothing is read.
void loadLevel(const Files& files, std::string_view fileName, LevelStore& store,
               Single& levelNumber);

// The number of complete levels in the level file `fileName`, read as
// loadLevel reads it.
int completeLevels(const Files& files, std::string_view fileName);

// The TileCode (character code - 49) of a cell. Row is limited to 0..10 and
// column raised to at least 1; a column above 646 is error 5.
int tileAt(const LevelStore& store, double column, double row);

// Stores the character of code + 49 at a cell, with the limits of tileAt. A
// code above 206 is lowered to 206 first, in the caller's variable.
void setTile(LevelStore& store, double column, double row, Single& code);
