#pragma once

#include "game/game_screens.h"

// The shell's save screen and victory picture, for the game to open.
const GameScreens& shellScreens();
