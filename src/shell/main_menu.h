#pragma once

#include "platform/single.h"

struct Program;

// The main menu: items 1 new game, 2 load game, 3 quit. Reloads MENU.PIC and
// its palette when `showPicture` is 1; the cursor starts on `selection`.
// Returns the chosen item with the menu still on the screen.
Single runMainMenu(Program& program, int showPicture, int selection);
