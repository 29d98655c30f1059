/*
 * Shows the victory picture between two fades, with a tune when the sound is on, and holds it
 * until a key is pressed.
 */
#include "shell/victory.h"

#include "assets/fades.h"
#include "assets/picture_file.h"
#include "game/program.h"

void showVictoryPicture(Program& program) {
  Machine& machine = program.machine;
  fadeScreen(machine, 1);
  loadPicture(machine, "coolnuvo.pic", 1);
  fadeInFromFile(machine, "coolnuvo.pal", 1);
  if (program.soundOn()) {
    machine.sound.playTune(
        "MBO3C#10D#50P10D#10C50D#10F#50G10A#50P10O4C10O3A#10GG#50A50A#50B50O4C50G10");
  }
  // An empty string means no key was waiting.
  while (machine.pollKey().empty()) {
  }
  fadeScreen(machine, -1);
}
