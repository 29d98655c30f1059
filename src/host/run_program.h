#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

struct CommandLine;

// Makes the window host (nullptr when this build has none).
using WindowHostFactory = std::function<std::unique_ptr<Host>(const CommandLine&)>;

// The whole program: parses the command line, builds the machine and the
// chosen host, runs the game and returns the exit status. Holds no global
// state, so tests call it in-process.
int runProgram(const std::vector<std::string>& args, const WindowHostFactory& makeWindowHost);
