#pragma once

#include <optional>
#include <string>
#include <vector>

// The host's own options (the game itself reads no command line).
struct CommandLine {
  std::optional<std::string> gameDir;  // none: the start directory or the installed game
  bool headless = false;
  std::string playFile;
  std::string recordFile;
  std::string traceFile;
  std::string shotDir;  // where the play script's shots go; empty: the start directory
  // One level of a level file, started without the menus (level 0: none).
  std::string levelFile;
  int level = 0;
  double timeoutSeconds = 3600;
  // Window size and full screen: none leaves them to the player's settings.
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  bool help = false;
  bool version = false;
};

// Parses args (without the program name). On a wrong command line returns
// nothing and sets `message`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& message);

std::string usageText();
std::string versionText();
