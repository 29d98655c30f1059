/*
 * Collects everything that breaks the level format, with positions, instead of stopping at the
 * first problem. The bytes are cut into lines once; then each line is checked alone, each complete
 * level is scanned column by column for beam pairs, and the last complete level is searched for a
 * goal. These passes append to one shared findings list in their own order, so a final sort brings
 * it into file order.
 */
#include "level_check.h"

#include <algorithm>

#include "level/level_store.h"
#include "level/tile_codes.h"

namespace {

constexpr int kLinesPerLevel = LevelStore::kRows;
constexpr int kLength = LevelStore::kColumns;

// Physical lines, split at CR LF. A bare CR or LF is reported where it
// stands, since the game would read it differently.
std::vector<std::string> splitLines(const std::vector<uint8_t>& bytes, std::vector<LevelFinding>& findings) {
  // Starting with one empty line means lines.back() exists even for an empty file, and
  // lines.size() is the 1-based number of the line being filled.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else if (c == '\r' || c == '\n') {
      // The bare character is dropped and starts no new line, so the text on both sides joins: AB,
      // a lone LF, then CD becomes ABCD with a finding at column 3.
      findings.push_back({static_cast<int>(lines.size()), static_cast<int>(lines.back().size()) + 1,
                          c == '\r' ? "carriage return without a line feed" : "line feed without a carriage return"});
    } else {
      lines.back() += c;
    }
  }
  // A CR LF at the end of the file leaves an empty entry after it that is no line. An empty file
  // loses its single entry here too and ends with no lines.
  if (lines.back().empty()) {
    lines.pop_back();
  } else {
    findings.push_back({static_cast<int>(lines.size()), 0, "last line has no CR LF line end"});
  }
  return lines;
}

// Characters a level may hold: the fifteen tiles and the empty cells "." and
// "0" (a blank is empty too, but not at the start of a line).
bool isKnownCell(char c) { return (c >= '1' && c <= '?') || c == '.' || c == '0' || c == ' '; }

void checkLine(const std::string& line, int number, std::vector<LevelFinding>& findings) {
  // A leading quote gets a second finding from the loop below, as it is no known cell; a leading
  // blank gets just this one.
  if (!line.empty() && (line[0] == ' ' || line[0] == '"')) {
    findings.push_back({number, 1, line[0] == ' ' ? "line starts with a blank (skipped when read)"
                                                  : "line starts with a double quote (read as a quoted item)"});
  }
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ',') {
      findings.push_back({number, static_cast<int>(i) + 1, "comma (ends the line when read)"});
    } else if (!isKnownCell(c)) {
      // Without the cast to unsigned char, bytes above 127 could print as negative numbers.
      findings.push_back({number, static_cast<int>(i) + 1,
                          "character " + std::to_string(static_cast<unsigned char>(c)) + " is no tile"});
    }
  }
  if (static_cast<int>(line.size()) != kLength) {
    findings.push_back({number, 0, "line has " + std::to_string(line.size()) + " characters, not 646"});
  }
}

// Cells past the end of a short line count as blank, so checkBeams can walk the full width of
// lines that checkLine has reported as too short.
char cellAt(const std::vector<std::string>& lines, size_t line, int column) {
  return column < static_cast<int>(lines[line].size()) ? lines[line][column] : ' ';
}

// Scanning a column from the top, emitters must come as upper, lower, upper,
// lower...: each beam complete within its column.
void checkBeams(const std::vector<std::string>& lines, size_t first, std::vector<LevelFinding>& findings) {
  const char upper = static_cast<char>('1' + tile::kUpperEmitter);
  const char lower = static_cast<char>('1' + tile::kLowerEmitter);
  for (int column = 0; column < kLength; ++column) {
    // Line of the upper emitter still waiting for its lower one. Line numbers start at 1, so 0 can
    // mean none. It starts afresh for each column of each level, so a beam cannot run on into the
    // next level.
    int openLine = 0;
    for (size_t r = first; r < first + kLinesPerLevel; ++r) {
      const char c = cellAt(lines, r, column);
      const int number = static_cast<int>(r) + 1;
      if (c == upper) {
        if (openLine != 0) findings.push_back({openLine, column + 1, "upper emitter without a lower one below it"});
        openLine = number;
      } else if (c == lower) {
        if (openLine == 0) findings.push_back({number, column + 1, "lower emitter without an upper one above it"});
        openLine = 0;
      }
    }
    if (openLine != 0) findings.push_back({openLine, column + 1, "upper emitter without a lower one below it"});
  }
}

bool holdsGoal(const std::vector<std::string>& lines, size_t first) {
  const char goal = static_cast<char>('1' + tile::kGoal);
  for (size_t r = first; r < first + kLinesPerLevel; ++r) {
    if (lines[r].find(goal) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<LevelFinding> checkLevelFile(const std::vector<uint8_t>& bytes) {
  std::vector<LevelFinding> findings;
  const std::vector<std::string> lines = splitLines(bytes, findings);
  for (size_t i = 0; i < lines.size(); ++i) checkLine(lines[i], static_cast<int>(i) + 1, findings);
  // Zero lines need their own test because 0 % 10 is 0.
  if (lines.empty() || lines.size() % kLinesPerLevel != 0) {
    findings.push_back({0, 0, std::to_string(lines.size()) + " lines: not a whole number of ten-line levels"});
  }
  const size_t levels = lines.size() / kLinesPerLevel;
  for (size_t level = 0; level < levels; ++level) checkBeams(lines, level * kLinesPerLevel, findings);
  if (levels > 0 && !holdsGoal(lines, (levels - 1) * kLinesPerLevel)) {
    findings.push_back({static_cast<int>((levels - 1) * kLinesPerLevel) + 1, 0, "the last level has no goal tile"});
  }
  // The 0 of a finding about the whole file or line sorts ahead of real positions, so a length
  // finding precedes the character findings of its line.
  std::stable_sort(findings.begin(), findings.end(), [](const LevelFinding& a, const LevelFinding& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return findings;
}
