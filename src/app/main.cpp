#include <string>
#include <vector>

#include "app/run_program.h"
#ifdef FROSTOPIA_WITH_SDL
#include "app/command_line.h"
#include "host/sdl/sdl_host.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef FROSTOPIA_WITH_SDL
  return runProgram(args, [](const CommandLine& line, const PlayerSettings& settings) {
    return makeSdlHost(windowHostOptions(line, settings));
  });
#else
  return runProgram(args, {});
#endif
}
