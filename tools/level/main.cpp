// frostopia2-level: renders a level file to a PNG map, or checks it.
//
//   frostopia2-level render LEVELFILE OUT.png [--level N] [--dir GAMEDIR] [--columns FIRST-LAST]
//                           [--grid] [--path SCRIPT]
//   frostopia2-level check LEVELFILE | GAMEDIR/episode.lst
//   frostopia2-level solve --dir GAMEDIR (--episode N | --level-file FILE --level K) --out FILE [--jobs N] [--seconds S]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "episode_check.h"
#include "level_check.h"
#include "map_render.h"
#include "platform/game_error.h"
#include "platform/text_file.h"
#include "formats/png/png_file.h"
#include "render_request.h"
#include "solve_command.h"

namespace fs = std::filesystem;

namespace {

// Exit status for a command line that makes no sense, apart from the 1 that failures and error
// findings give.
constexpr int kUsage = 64;

int usage() {
  std::cerr << "usage: frostopia2-level render LEVELFILE OUT.png [--level N] [--dir GAMEDIR] [--columns FIRST-LAST]\n"
               "                                [--grid] [--path SCRIPT]\n"
               "       frostopia2-level check LEVELFILE | GAMEDIR/episode.lst\n"
               "       frostopia2-level solve --dir GAMEDIR (--episode N | --level-file FILE --level K) --out FILE\n"
               "                              [--jobs N] [--seconds S]\n";
  return kUsage;
}

// A level file of a hundred levels is 650 KB.
constexpr size_t kLargestLevelFile = 16 << 20;

// A failed read is reported here, on stderr, and comes back as nullopt, so callers just return 1
// without a message of their own.
std::optional<std::vector<uint8_t>> readFile(const fs::path& path) {
  const SmallFileRead read = readSmallFile(path, kLargestLevelFile);
  if (read.status != SmallFileRead::Status::Read) {
    std::cerr << path.string() << " " << read.problem << '\n';
    return std::nullopt;
  }
  return std::vector<uint8_t>(read.bytes.begin(), read.bytes.end());
}

// Findings go to stdout, failures to read to stderr. The exit status is 1 for an unreadable file
// or at least one error; a file with nothing but notes gives 0.
int check(const fs::path& file) {
  const auto bytes = readFile(file);
  if (!bytes) return 1;
  // An episode list is checked together with its folder; a bare episode.lst has no parent path, so
  // the current folder stands in for it.
  const std::vector<LevelFinding> findings =
      isEpisodeList(file) ? checkEpisodeList(file.has_parent_path() ? file.parent_path() : fs::path("."), *bytes)
                          : checkLevelFile(file.string(), *bytes);
  for (const LevelFinding& f : findings) std::cout << findingText(f) << '\n';
  return holdsError(findings) ? 1 : 0;
}

int render(const std::vector<std::string>& args) {
  const std::optional<RenderCommand> command = parseRenderCommand(args);
  if (!command) return usage();
  const fs::path& levelFile = command->levelFile;
  RenderRequest request = command->request;
  const auto bytes = readFile(levelFile);
  if (!bytes) return 1;
  request.levelFileBytes = *bytes;
  try {
    // An empty string from the writer means success; other text is the message to print.
    if (const std::string failure = writeIndexedPng(renderMap(request), command->out); !failure.empty()) {
      std::cerr << failure << '\n';
      return 1;
    }
  } catch (const GameError& e) {
    std::cerr << errorDescription(e) << " reading the sprite sheets or blocks.pal in "
              << request.gameDir.string() << '\n';
    return 1;
  } catch (const std::exception& e) {
    // What renderMap throws for a level number beyond the file or a map too large lands here, and
    // gets the level file's name in front.
    std::cerr << levelFile.string() << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Covers what the commands let through: render catches only around drawing and writing, so a
  // throw while it parses its arguments or reads the file ends here too.
  try {
    if (args[0] == "check" && rest.size() == 1) return check(rest[0]);
    if (args[0] == "render") return render(rest);
    if (args[0] == "solve") return solveCommand(rest);
  } catch (const std::exception& e) {
    // No input may end the tool without a word.
    std::cerr << "frostopia2-level: " << e.what() << '\n';
    return 1;
  }
  // Reached by an unknown command, and by check with other than one argument.
  return usage();
}
