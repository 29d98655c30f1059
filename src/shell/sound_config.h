#pragma once

struct Program;

// Reads the sound mode from SOUND.CFG, running the set-up program when it is
// unset; ends the program with status 2 when it stays unset.
void readSoundConfiguration(Program& program);
