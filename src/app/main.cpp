/*
 * Hands the command line to runProgram with the hosts this build has: the headless one and, with
 * SDL, a window whose options merge settings and command line.
 */
#include <string>
#include <vector>

#include "app/run_program.h"
#include "host/headless/headless_host.h"
#ifdef FROSTOPIA_WITH_SDL
#include "app/command_line.h"
#include "host/sdl/sdl_host.h"
#endif

#ifdef FROSTOPIA_WITH_SDL
namespace {
// The options of a run: the player's settings, with the command line's
// options winning.
WindowHostOptions windowHostOptions(const CommandLine& line, const PlayerSettings& settings) {
  WindowHostOptions options;
  options.scale = line.scale.value_or(settings.scale);
  // An explicit false also wins: full screen turned off on the command line overrides a setting of
  // true.
  options.fullscreen = line.fullscreen.value_or(settings.fullscreen);
  options.scripted = !line.playFile.empty();
  options.pauseWhenAway = settings.pauseWhenAway;
  options.volume = settings.volume;
  options.speaker = settings.speaker;
  options.vsync = settings.vsync;
  options.bindings = settings.bindings;
  return options;
}
}  // namespace
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef FROSTOPIA_WITH_SDL
  return runProgram(args, {makeHeadlessHost, [](const CommandLine& line, const PlayerSettings& settings) {
                          return makeSdlHost(windowHostOptions(line, settings));
                        }});
#else
  // With the window host empty, a run without --headless ends with the usage status.
  return runProgram(args, {makeHeadlessHost, {}});
#endif
}
