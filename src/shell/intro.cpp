/*
 * Shows two pictures in turn, each held for a few seconds. Each is loaded while the palette is
 * dark, so the viewer sees it only as its own palette fades in.
 */
#include "shell/intro.h"

#include "assets/fades.h"
#include "assets/picture_file.h"
#include "game/program.h"

void showIntro(Program& program) {
  Machine& machine = program.machine;
  setAllPaletteEntries(machine, 0);
  loadPicture(machine, "zrvtxt.pic", 0);
  fadeInFromFile(machine, "zrvtxt.pal", 1);
  machine.sleepSeconds(3);
  fadeScreen(machine, -1);
  loadPicture(machine, "zrvjez.pic", 0);
  fadeInFromFile(machine, "zrvjez.pal", 1);
  if (program.soundOn()) {
    machine.sound.playTune("Mf O2 C20 P10 C20 E20 P10 C20 E20 P10 G20 O3 C20 P10 O2 G10 P10 O3 C10");
  }
  machine.sleepSeconds(2);
  fadeScreen(machine, 4);
}
