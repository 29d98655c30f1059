#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the game reads its files and where it writes SOUND.CFG and MIRDU.SAV.
struct GameDirectories {
  std::filesystem::path gameDir;
  std::optional<std::filesystem::path> writableDir;  // none: the game directory itself
};

// `--dir` names one directory for everything. Without it the game plays from
// the start directory when that holds the game's files, and otherwise from the
// installed game files (from the program: ../share/games/frostopia2). An installed
// game, or a game directory that cannot be written, keeps the files the game
// writes in the player's data directory ($XDG_DATA_HOME/frostopia2, by default
// ~/.local/share/frostopia2), into which the game directory's own SOUND.CFG and
// MIRDU.SAV are copied when the data directory lacks them (a copy that fails
// is said on standard error). Returns nothing, with `message`, when there is
// no game to play.
std::optional<GameDirectories> findGameDirectories(const std::optional<std::string>& dirOption,
                                                   const std::filesystem::path& start,
                                                   const std::filesystem::path& programDir,
                                                   std::string& message);

// $XDG_DATA_HOME/frostopia2, or ~/.local/share/frostopia2.
std::optional<std::filesystem::path> playerDataDirectory();
