/*
 * Fills in the program's sound mode, where 0 means unset, and gives the set-up program one chance
 * to change that.
 */
#include "shell/sound_config.h"

#include "formats/sound_config_file.h"
#include "game/program.h"
#include "platform/game_error.h"

void readSoundConfiguration(Program& program) {
  Machine& machine = program.machine;
  int mode = readSoundMode(machine.files);
  if (mode == 0) {
    machine.runExternalProgram("SETUP.EXE");
    // Read again, because the choice made there comes back through the file.
    mode = readSoundMode(machine.files);
    if (mode == 0) machine.exitProgram(exit_status::kSoundUnset);
  }
  program.soundMode = mode;
}
