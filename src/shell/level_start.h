#pragma once

#include <string>
#include <vector>

#include "platform/play_script.h"

struct Program;

// One level of a level file, to be played without the menus.
struct LevelStart {
  std::string levelFile;  // a name in the game directory, at most 12 characters
  int level = 1;          // counted from 1
};

// Makes the level file the current one and runs a new game in it from
// `start.level`: entered as a new game enters level 1, from the view before
// it, so the level's first frame is the same whatever comes before it in the
// file. Returns when the game loop ends (the hero quit, died or reached the
// goal).
void playLevel(Program& program, const LevelStart& start);

// The program with one level: start-up as always, no intro and no menus, then
// playLevel. The play script and the recorder count from the level's first
// frame. Ends the program when the game loop ends.
[[noreturn]] void runLevel(Program& program, const LevelStart& start, std::vector<ScriptEvent> script);
