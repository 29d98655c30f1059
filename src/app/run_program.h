#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_directory.h"
#include "platform/host.h"
#include "platform/play_script.h"
#include "platform/virtual_time.h"
#include "shell/level_start.h"

class FrameRunner;
struct CommandLine;
struct PlayerSettings;

// The hosts a build has. `headless` makes the host of --headless for its time
// limit; `window` the window host (nullptr, with the reason on standard error,
// when it cannot open) for the command line and the player's settings. An
// empty one is a host this build does not have.
struct Hosts {
  std::function<std::unique_ptr<Host>(VirtualTime limit)> headless;
  std::function<std::unique_ptr<Host>(const CommandLine&, const PlayerSettings&)> window;
};

// The whole program: parses the command line, builds the machine and the
// chosen host, runs the game and returns the exit status. Holds no global
// state, so tests call it in-process.
int runProgram(const std::vector<std::string>& args, const Hosts& hosts);

// What a run of the program starts from besides its host: the command line's
// choices, or the level solver's.
struct ProgramStart {
  GameDirectories dirs;
  std::vector<ScriptEvent> script;
  std::string traceFile;               // none: no trace; "-": standard output
  ScriptRecorder* recorder = nullptr;  // records the keys of the run
  FrameRunner* frameRunner = nullptr;  // runs the game loop's frames (the solver's engines)
  std::optional<LevelStart> level;     // one level alone, without the menus; the script counts from its first frame
};

// How a run ended: its exit status, and the number of the game error that
// led to the error stop (0 when none did).
struct ProgramEnd {
  int status = 0;
  int error = 0;
};

// Why `level` cannot be played alone in the game directory (no such file, too
// few levels); nothing when it can.
std::optional<std::string> levelRefusal(const GameDirectories& dirs, const LevelStart& level);

// The program on `host`, as runProgram runs it: builds the machine and the
// program, plays the game from the start of the script to its end, and takes
// a game error through the error stop (however that is left, the run failed).
ProgramEnd runProgramOn(Host& host, const ProgramStart& start);
