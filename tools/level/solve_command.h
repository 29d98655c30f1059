#pragma once

#include <string>
#include <vector>

// frostopia2-level solve --dir GAMEDIR (--episode N | --level-file FILE --level K) --out FILE
//                        [--jobs N] [--seconds S]
// Returns the exit status: 0 solved and written, 1 unsolved or failed, 64 usage.
int solveCommand(const std::vector<std::string>& args);
