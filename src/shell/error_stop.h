#pragma once

struct Program;

// Where every failure ends: the text screen shows the error number, a key is
// awaited and the program ends with the error-stop status.
[[noreturn]] void errorStop(Program& program, int number);
