#include <string>

#include "platform/game_error.h"
#include "platform/letter_case.h"
#include "platform/machine.h"

namespace {

constexpr std::string_view kSetupName = "SETUP.EXE";
constexpr const char* kSetupProgram = "frostopia2-setup";
constexpr const char* kSoundConfig = "SOUND.CFG";

}  // namespace

// The only outside program the game starts is the sound set-up, which is our
// own frostopia2-setup beside the game program. It is told the directory of
// the SOUND.CFG that the game reads (the game has just created it).
void Machine::runExternalProgram(std::string_view name) {
  trace.run(name);
  if (!sameLetters(name, kSetupName)) raiseError(error::kFileNotFound, std::string(name));
  const auto config = files.find(kSoundConfig);
  const std::filesystem::path configDir = config ? config->parent_path() : files.dir();
  const std::filesystem::path program = programDir / kSetupProgram;
  if (!host().runProgram(program.string(), {"--dir", configDir.string()})) {
    raiseError(error::kIllegalFunctionCall, program.string());
  }
}
