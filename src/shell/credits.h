#pragma once

struct Program;

// The closing credits on the text screen; ends the program.
[[noreturn]] void showCredits(Program& program);
