#pragma once

#include "game/game_state.h"
#include "platform/single.h"

struct Program;

// The game: builds the view of the state's level and runs frames until the
// hero quits, dies or reaches the goal. resumeFlag 0 starts at the left of
// the level's first view; any other value keeps the state as passed.
void runGameLoop(Program& program, Single& resumeFlag, GameState& state);
