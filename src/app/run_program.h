#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

struct CommandLine;
struct PlayerSettings;

// Makes the window host (nullptr when this build has none) for the command
// line and the player's settings.
using WindowHostFactory =
    std::function<std::unique_ptr<Host>(const CommandLine&, const PlayerSettings&)>;

// The whole program: parses the command line, builds the machine and the
// chosen host, runs the game and returns the exit status. Holds no global
// state, so tests call it in-process.
int runProgram(const std::vector<std::string>& args, const WindowHostFactory& makeWindowHost);
