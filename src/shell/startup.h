#pragma once

struct Program;

// The greeting, the sound set-up, graphics mode and the sprite sheets: what
// every run does first. True when Esc was pressed to skip the intro.
bool startUp(Program& program);

// The whole game, from the greeting to the credits. Ends by ProgramExit (or a
// GameError for the error stop); never returns.
[[noreturn]] void runGame(Program& program);
