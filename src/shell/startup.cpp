/*
 * Takes a run from the greeting into the main loop. startUp sets the program-wide values, settles
 * the sound mode before it enters graphics mode, and captures the sprite sheets last. Its result
 * tells runGame whether to show the intro.
 */
#include "shell/startup.h"

#include "assets/fades.h"
#include "assets/sprite_sheets.h"
#include "shell/intro.h"
#include "shell/main_loop.h"
#include "shell/menu_penguins.h"
#include "game/program.h"
#include "shell/sound_config.h"

namespace {

constexpr const char* kEsc = "\x1b";

void setProgramWideValues(Program& program) {
  program.menuPenguinDraw = kMenuPenguinDraw;
  program.menuPenguinErase = kMenuPenguinErase;
  program.levelFileName = "default.LEV ";
  program.levelStore.row(0).assign(LevelStore::kColumns, '.');
  program.constants = GameplayConstants{};
}

void greet(Display& display) {
  display.printLine("Frostopia 2 - Mirdu the penguin slides again.");
  display.printLine("Press Esc to skip the intro.");
}

// Busy-waits on the clock; a wait that runs over midnight still ends.
void pauseHalfSecond(Machine& machine) {
  const double start = machine.secondsSinceMidnight();
  while (machine.secondsSince(start) < 0.5) continue;
}

}  // namespace

bool startUp(Program& program) {
  Machine& machine = program.machine;
  setProgramWideValues(program);
  greet(machine.display);
  machine.sleepSeconds(2);
  // Polled once, after the two-second sleep: if the poll returns nothing or another key, the intro
  // is shown.
  const bool skipIntro = machine.pollKey() == kEsc;
  readSoundConfiguration(program);
  machine.display.enterGraphicsMode();
  machine.display.clearScreen();
  pauseHalfSecond(machine);
  captureSpriteSheets(program.machine, program.sprites);
  return skipIntro;
}

void runGame(Program& program) {
  if (!startUp(program)) showIntro(program);
  // Done on both paths, so the main loop starts from the same palette with or without the intro.
  setAllPaletteEntries(program.machine, 63);
  runMainLoop(program);
}
