#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// frostopia2-edit LEVELFILE [--level N] [--dir GAMEDIR]
struct EditCommandLine {
  std::filesystem::path levelFile;
  int level = 1;
  std::optional<std::string> gameDir;
  bool help = false;
};

// Nothing, with `message`, for a wrong command line.
std::optional<EditCommandLine> parseEditCommandLine(const std::vector<std::string>& args, std::string& message);

std::string editUsageText();
