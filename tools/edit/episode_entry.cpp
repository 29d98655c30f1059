/*
 * Checks the title and the level file, then reads the episode list, extends it in memory and
 * writes it back whole. Every refusal comes before the write, so it leaves the list as it was.
 */
#include "episode_entry.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "file_io.h"

namespace fs = std::filesystem;

namespace {
constexpr size_t kTitleWidth = 16;
constexpr size_t kNameWidth = 12;
constexpr int kSelectable = 9;  // the episode selection offers nine

// Compares the files themselves, so differently spelled paths to one file match. An error, such as
// a file that does not exist, counts as different.
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

bool printable(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c != ',' && c != '"' && c != 127; });
}
}  // namespace

std::string addEpisode(const fs::path& gameDir, const std::string& title, const fs::path& levelFile,
                       std::string& note) {
  const std::string name = levelFile.filename().string();
  // The empty test comes first because front() needs a character.
  if (title.empty() || title.size() > kTitleWidth || !printable(title) || title.front() == ' ') {
    return "an episode title is 1 to 16 letters, without commas or quotes";
  }
  if (name.size() > kNameWidth) return "the game reads level file names of at most 12 characters: " + name;
  if (!printable(name)) return "the level file's name has characters the game cannot read: " + name;
  if (!sameFile(gameDir / name, levelFile)) {
    return "the level file must be in the game directory " + gameDir.string() + " for the game to find it";
  }
  const fs::path list = gameDir / "episode.lst";
  bool missing = false;
  std::string why;
  std::vector<uint8_t> bytes;
  if (auto old = readWholeFile(list, missing, why)) {
    bytes = std::move(*old);
  } else if (!missing) {
    return why;
  }
  // Ends an unfinished last line, which the new title would otherwise join.
  if (!bytes.empty() && bytes.back() != '\n') {
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  // Two lines make an episode: 6 line ends before the addition give 6 / 2 + 1 = episode 4.
  const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  for (const std::string& line : {title, name}) {
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  if (!writeWholeFile(list, bytes, why)) return why;
  const int episode = lines / 2 + 1;
  note = episode > kSelectable ? "it is episode " + std::to_string(episode) +
                                     "; the selection offers only the first nine"
                               : "it is episode " + std::to_string(episode);
  return "";
}
