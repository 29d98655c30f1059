#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A place of the hero on a level's map: the top-left of its box, in map
// pixels (column c starts at x = 20 (c - 1)).
struct PathPoint {
  int level = 0;
  double x = 0;
  double y = 0;
};

// Where the hero went while a play script ran: one point a frame, the points
// where an Up press met the game, and how the game loop ended.
struct HeroPath {
  std::vector<PathPoint> steps;
  std::vector<PathPoint> taps;
  std::string end;  // the game loop's exit cause ("goal", "fall", ...), or empty
};

// Plays `script` headless on the real game in `gameDir`, as
// `frostopia2 --headless --dir GAMEDIR --play SCRIPT` does, and keeps the
// hero's places on levels `firstLevel` to `lastLevel` from its trace.
// Throws std::runtime_error when the script cannot be played.
HeroPath playedPath(const std::filesystem::path& gameDir, const std::filesystem::path& script, int firstLevel,
                    int lastLevel);
