#pragma once

struct Program;

// The main menu and what its choices lead to, until the player quits (which
// ends the program in the credits).
[[noreturn]] void runMainLoop(Program& program);
