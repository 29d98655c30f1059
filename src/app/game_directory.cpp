#include "app/game_directory.h"

#include <errno.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "formats/atomic_file.h"
#include "formats/save_file.h"
#include "formats/sound_config_file.h"
#include "platform/files.h"
#include "platform/text_file.h"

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

// The files the game writes, which a game directory may hold already.
constexpr std::array<std::string_view, 2> kPlayersFiles = {kSoundConfigName, kSaveFileName};
constexpr size_t kCopyLimit = 1 << 20;  // both are a few hundred bytes at most

// A game directory the game does not write into may hold the player's
// SOUND.CFG and MIRDU.SAV: one that the data directory lacks (in any letter
// case) is copied there byte for byte, and the game reads and writes the
// copy. A file the data directory holds is never replaced. Returns what kept
// the file from being copied; empty when it was, or when there was nothing to
// copy.
std::string copyIntoData(std::string_view name, const fs::path& gameDir, const fs::path& dataDir) {
  const Files data(dataDir);
  if (data.find(name)) return {};
  const std::optional<fs::path> source = Files(gameDir).find(name);
  if (!source) return {};
  const std::string notCopied = source->string() + " is not copied into " + dataDir.string() + ": ";
  const SmallFileRead read = readSmallFile(*source, kCopyLimit);
  if (read.status != SmallFileRead::Status::Read) return notCopied + "it " + read.problem;
  const std::string failure = writeNewFileAtomically(dataDir / std::string(name), read.bytes);
  if (failure.empty() || data.find(name)) return {};  // another game may have copied it first
  return notCopied + failure;
}

// Each of the player's files the game directory holds, copied into the data
// directory; a copy that fails is said, and the game goes on without it.
void copyPlayersFiles(const fs::path& gameDir, const fs::path& dataDir) {
  for (const std::string_view name : kPlayersFiles) {
    const std::string problem = copyIntoData(name, gameDir, dataDir);
    if (!problem.empty()) std::fprintf(stderr, "%s: warning: %s\n", program_invocation_short_name, problem.c_str());
  }
}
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
    copyPlayersFiles(found.gameDir, *data);
  }
  return found;
}
