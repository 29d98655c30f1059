#pragma once

struct Program;
struct GameState;

// Opens the save screen over the running game and writes the chosen slot
// with the game state and the current level file name.
void showSaveScreen(Program& program, GameState& state);
