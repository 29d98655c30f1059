/*
 * Plays the menus' short tone sequences. The named ones all go through playTones, so its sound
 * check silences them together.
 */
#include "shell/menu_tones.h"

#include "game/program.h"

void playTones(Program& program, std::initializer_list<int> frequencies, double ticks) {
  if (!program.soundOn()) return;
  for (const int hz : frequencies) program.machine.sound.playTone(hz, ticks);
}

void highlightMovedTones(Program& program) { playTones(program, {1500, 1000, 500}, 0.1f); }

void acceptTones(Program& program) { playTones(program, {250, 500, 1000, 2000}, 0.4f); }

void cancelTones(Program& program) { playTones(program, {50, 100, 200}, 0.4f); }
