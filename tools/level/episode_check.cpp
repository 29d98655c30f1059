/*
 * Predicts what the game would make of an episode list and reports it as findings.
 * checkEpisodeList first judges the line ends and the number of lines, then walks the title and
 * file lines in pairs. checkItem looks at the raw line, itemOf gives the text the game would read
 * from it, and the width and file checks work on that text. A level file that is found and
 * readable goes on to checkLevelFile, and its findings join the same vector.
 */
#include "episode_check.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "level_check.h"
#include "platform/files.h"
#include "platform/game_error.h"
#include "platform/letter_case.h"
#include "platform/text_input.h"
#include "shell/episode_list.h"
#include "text_lines.h"

namespace fs = std::filesystem;

namespace {

constexpr char kListName[] = "episode.lst";
constexpr int kMostOffered = 9;                  // the episode selection shows nine
// Tested before the file is read into memory. Ten rows of 646 cells with CR LF are 6480 bytes a
// level, so the limit leaves room for about ten thousand levels.
constexpr uintmax_t kLargestLevelFile = 64 << 20;  // a thousand levels are 6.5 MB

// Lines and columns count from 1; 0 stands for a finding that concerns no single line or column.
LevelFinding onEpisode(int episode, int line, int column, Severity severity, std::string message) {
  LevelFinding f;
  f.file = kListName;
  f.episode = episode;
  f.line = line;
  f.column = column;
  f.severity = severity;
  f.message = std::move(message);
  return f;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The item that the game reads from a line: blanks before it skipped, a
// double quote quoting it, a comma ending it.
std::string itemOf(const std::string& line) {
  if (line.empty()) return line;
  return TextInput(std::vector<uint8_t>(line.begin(), line.end())).readItem();
}

// Needs the raw line, because reading the item removes the very blanks and commas looked for here.
// A line of blanks alone gives no finding at this point.
void checkItem(const std::string& line, int episode, int number, const char* what, std::vector<LevelFinding>& out) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return;
  if (first > 0) {
    out.push_back(onEpisode(episode, number, 1, Severity::Note,
                            std::string("the ") + what + " starts with blanks, which the game skips"));
  }
  const size_t comma = line.find(',');
  // A comma inside double quotes belongs to the item, so lines that open with a quote are passed
  // over. For the line "Ice, part 1" without quotes the comma has index 3 and is reported at
  // column 4.
  if (line[first] != '"' && comma != std::string::npos) {
    out.push_back(onEpisode(episode, number, static_cast<int>(comma) + 1, Severity::Error,
                            std::string("a comma ends the ") + what +
                                " when the game reads it, and every line after it moves one item on: remove it "
                                "or write the " + what + " in double quotes"));
  }
}

std::string withoutTrailingBlanks(std::string text) {
  // For text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The level file that an episode names, as the game looks for it.
void checkLevelFileName(const Files& files, const std::string& name, int episode, int line,
                        std::set<fs::path>& checked, std::vector<LevelFinding>& out) {
  // Cut first and trimmed second, so blanks that end up last after the cut go too.
  // "winterlevels.dat" has 16 characters and becomes "winterlevels".
  const std::string used = withoutTrailingBlanks(name.substr(0, std::min(name.size(), kEpisodeFileWidth)));
  // There is no return here: the shortened name is what the game opens, so the checks below go on
  // with it.
  if (name.size() > kEpisodeFileWidth) {
    out.push_back(onEpisode(episode, line, static_cast<int>(kEpisodeFileWidth) + 1, Severity::Error,
                            "the file name has " + std::to_string(name.size()) +
                                " characters: the game keeps 12 and looks for " + quoted(used) +
                                "; rename the file to 12 characters or fewer (8.3 names fit)"));
  }
  if (used.empty()) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error,
                            "no level file named: the game stops with error 64 when the episode starts; write "
                            "the file's name"));
    return;
  }
  // Comes before the lookup, so a name that is refused is never searched for on disk.
  if (!Files::isSafeName(used)) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error,
                            quoted(used) + " is no name in the game directory: the game stops with error 64 "
                                           "when the episode starts; give the file's name alone"));
    return;
  }
  const std::optional<fs::path> found = files.find(used);
  std::error_code ec;
  // With the error code, a failed query returns false instead of throwing, and the entry is
  // reported as no plain file.
  if (found && !fs::is_regular_file(*found, ec)) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error,
                            quoted(used) + " in " + files.dir().string() + " is no plain file: put the level file there"));
    return;
  }
  if (!found) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error,
                            quoted(used) + " is not in " + files.dir().string() +
                                ": the game stops with error 53 when the episode starts; put the file there "
                                "or correct the name"));
    return;
  }
  // Episodes may share a level file. Its contents are checked for the first of them only, while
  // the findings above are repeated for each episode that names it.
  if (!checked.insert(*found).second) return;
  // On failure file_size returns the largest uintmax_t and sets ec, so a file whose size cannot be
  // had stops here, before readAll.
  if (fs::file_size(*found, ec) > kLargestLevelFile || ec) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error, quoted(used) + " is too large to be a level file"));
    return;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = files.readAll(used);
  } catch (const GameError& e) {
    out.push_back(onEpisode(episode, line, 0, Severity::Error,
                            quoted(used) + " cannot be read: the game stops with error " + std::to_string(e.number) +
                                " when the episode starts"));
    return;
  }
  for (LevelFinding& f : checkLevelFile(used, bytes)) out.push_back(std::move(f));
}

}  // namespace

// Only the last part of the path is compared; the directory plays no role.
bool isEpisodeList(const fs::path& file) { return sameLetters(file.filename().string(), kListName); }

std::vector<LevelFinding> checkEpisodeList(const fs::path& dir, const std::vector<uint8_t>& bytes) {
  const TextLines lines = splitTextLines(bytes);
  std::vector<LevelFinding> out =
      lineEndFindings(kListName, lines, "it reads the whole list as one title and stops with error 62");
  const int count = static_cast<int>(lines.text.size());
  if (count == 0) {
    out.push_back(onEpisode(0, 0, 0, Severity::Error,
                            "the list holds no episode: write a title line and a level file line"));
  }
  if (count % 2 != 0) {
    out.push_back(onEpisode(count / 2 + 1, count, 0, Severity::Error,
                            "the last title has no file line after it: the game stops with error 62 when "
                            "it reads the list; add the level file's name"));
  }
  if (count / 2 > kMostOffered) {
    out.push_back(onEpisode(kMostOffered + 1, 2 * kMostOffered + 1, 0, Severity::Error,
                            "the selection offers nine episodes: " +
                                (count / 2 == kMostOffered + 1 ? std::string("episode 10")
                                                               : "episodes 10 to " + std::to_string(count / 2)) +
                                " can never be chosen; make another game directory for them"));
  }
  const Files files(dir);
  // Holds the paths as found, so two names that lead to the same path count as one file.
  std::set<fs::path> checked;
  // Stops at the last whole pair: with 5 lines it visits episodes 1 and 2, and the lone title has
  // its finding from above.
  for (int episode = 1; 2 * episode <= count; ++episode) {
    const int titleLine = 2 * episode - 1, fileLine = 2 * episode;
    const std::string& titleText = lines.text[static_cast<size_t>(titleLine - 1)];
    const std::string& nameText = lines.text[static_cast<size_t>(fileLine - 1)];
    checkItem(titleText, episode, titleLine, "title", out);
    checkItem(nameText, episode, fileLine, "file name", out);
    const std::string title = itemOf(titleText), name = itemOf(nameText);
    // Measured on the item read, so quotes around the title do not count. This is a note and not
    // an error because the game merely shows less of the title.
    if (title.size() > kEpisodeTitleWidth) {
      out.push_back(onEpisode(episode, titleLine, static_cast<int>(kEpisodeTitleWidth) + 1, Severity::Note,
                              "the title has " + std::to_string(title.size()) +
                                  " characters: the selection shows the first 16, " +
                                  quoted(title.substr(0, kEpisodeTitleWidth)) + "; shorten it"));
    }
    checkLevelFileName(files, name, episode, fileLine, checked, out);
  }
  return out;
}
