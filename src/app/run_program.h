#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/virtual_time.h"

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
