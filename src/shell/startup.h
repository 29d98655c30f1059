#pragma once

struct Program;

// The whole game, from the greeting to the credits. Ends by ProgramExit (or a
// GameError for the error stop); never returns.
[[noreturn]] void runGame(Program& program);
