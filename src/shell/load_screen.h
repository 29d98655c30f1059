#pragma once

#include "platform/single.h"

struct Program;
struct GameState;

// Opens the load screen over the menu picture. Returns 1 when a slot was
// loaded (the state and the level file name then hold the slot's values),
// 0 when cancelled (nothing changed, the menu's colours faded back in).
Single showLoadScreen(Program& program, GameState& state);
