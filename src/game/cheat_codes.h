#pragma once

struct Program;
struct GameLoopState;
struct GameState;

// Drains the typed keys and acts on the cheat codes (one frame's share).
void checkCheatCodes(Program& program, GameLoopState& loop, GameState& state);
