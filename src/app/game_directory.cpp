#include "app/game_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

// The build names where the game files are installed: FROSTOPIA_RELATIVE_DATA
// from the program's directory, FROSTOPIA_INSTALLED_DATA under the configured prefix.

namespace fs = std::filesystem;

namespace {
constexpr const char* kMarkerFile = "episode.lst";

bool holdsGame(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kMarkerFile, ec);
}

bool writable(const fs::path& dir) { return ::access(dir.c_str(), W_OK) == 0; }
}  // namespace

std::optional<fs::path> playerDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "frostopia2";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "frostopia2";
  return std::nullopt;
}

std::optional<GameDirectories> findGameDirectories(const std::optional<std::string>& dirOption,
                                                   const fs::path& start, const fs::path& programDir,
                                                   std::string& message) {
  std::error_code ec;
  if (dirOption) {
    const fs::path dir = start / *dirOption;
    if (!fs::is_directory(dir, ec)) {
      message = "no game directory " + dir.string();
      return std::nullopt;
    }
    return GameDirectories{dir, std::nullopt};
  }
  GameDirectories found;
  bool installed = false;
  if (holdsGame(start)) {
    found.gameDir = start;
  } else if (holdsGame(programDir / FROSTOPIA_RELATIVE_DATA)) {
    found.gameDir = fs::weakly_canonical(programDir / FROSTOPIA_RELATIVE_DATA, ec);
    installed = true;
  } else if (holdsGame(FROSTOPIA_INSTALLED_DATA)) {
    found.gameDir = FROSTOPIA_INSTALLED_DATA;
    installed = true;
  } else {
    message = "no game files here or in the installation; use --dir DIR";
    return std::nullopt;
  }
  if (installed || !writable(found.gameDir)) {
    const auto data = playerDataDirectory();
    if (!data || (fs::create_directories(*data, ec), !fs::is_directory(*data, ec))) {
      message = "cannot make the player's data directory";
      return std::nullopt;
    }
    found.writableDir = *data;
  }
  return found;
}
