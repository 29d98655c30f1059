#pragma once

#include <initializer_list>

struct Program;

// Tones of one duration (clock ticks), only with the speaker on.
void playTones(Program& program, std::initializer_list<int> frequencies, double ticks);

// The tones the slot box and the episode list share.
void highlightMovedTones(Program& program);  // the highlight went up or down
void acceptTones(Program& program);          // the highlighted line was taken
void cancelTones(Program& program);          // Esc
