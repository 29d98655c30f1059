#include "shell/sound_config.h"

#include "platform/game_error.h"
#include "game/program.h"

namespace {

constexpr const char* kConfigFile = "SOUND.CFG";
constexpr size_t kRecordBytes = 10;

// Byte 1 of the record: 0 while the set-up program has not run.
int readSoundModeByte(const Files& files) {
  const RandomAccessFile file = files.openReadWrite(kConfigFile);
  return file.readAt(0, kRecordBytes).at(0);
}

}  // namespace

void readSoundConfiguration(Program& program) {
  Machine& machine = program.machine;
  int mode = readSoundModeByte(machine.files);
  if (mode == 0) {
    machine.runExternalProgram("SETUP.EXE");
    mode = readSoundModeByte(machine.files);
    if (mode == 0) machine.exitProgram(exit_status::kSoundUnset);
  }
  program.soundMode = mode;
}
