/*
 * Checks a level file in passes that share one list of findings: line ends first, then the cells
 * and length of each line, then each whole level as the game would hold it, and last where the
 * goals lie. The line passes work on the raw text, while the trap and goal checks get rows brought
 * to full length. A final sort puts the findings in the order of the file, whichever pass made
 * them.
 */
#include "level_check.h"

#include <algorithm>

#include "level/level_store.h"
#include "level/tile_codes.h"
#include "level_traps.h"
#include "text_lines.h"

namespace {

constexpr int kLinesPerLevel = LevelStore::kRows;
constexpr int kLength = LevelStore::kColumns;

// Where line `number` lies: its level and row.
LevelFinding onLine(const std::string& file, int number, int column, Severity severity, std::string message) {
  LevelFinding f;
  f.file = file;
  f.line = number;
  f.level = (number - 1) / kLinesPerLevel + 1;
  f.row = (number - 1) % kLinesPerLevel + 1;
  f.column = column;
  f.severity = severity;
  f.message = std::move(message);
  return f;
}

// Sets no level or line; callers that know the level fill it in afterwards.
LevelFinding onFile(const std::string& file, Severity severity, std::string message) {
  LevelFinding f;
  f.file = file;
  f.severity = severity;
  f.message = std::move(message);
  return f;
}

// Characters a level may hold: the fifteen tiles and the empty cells "." and
// "0" (a blank is empty too, but not at the start of a line).
bool isKnownCell(char c) { return (c >= '1' && c <= '?') || c == '.' || c == '0' || c == ' '; }

void checkLine(const std::string& file, const std::string& line, int number, std::vector<LevelFinding>& out) {
  // The loop below takes a blank as a known cell, so a blank at the start has to be caught here.
  if (!line.empty() && (line[0] == ' ' || line[0] == '"')) {
    out.push_back(onLine(file, number, 1, Severity::Error,
                         line[0] == ' ' ? "the line starts with a blank, which the game skips (the row moves "
                                          "left): start it with . for an empty cell"
                                        : "the line starts with a double quote, which the game reads as a "
                                          "quoted item: use another cell"));
  }
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const int column = static_cast<int>(i) + 1;
    if (c == ',') {
      out.push_back(onLine(file, number, column, Severity::Error,
                           "a comma, which ends the line when the game reads it (every row after it moves "
                           "down): use . for an empty cell"));
    } else if (!isKnownCell(c)) {
      // char may be signed: without the cast, byte 233 would be printed as -23.
      out.push_back(onLine(file, number, column, Severity::Error,
                           "character " + std::to_string(static_cast<unsigned char>(c)) +
                               " is no cell: use a tile 1 to 9, : ; < = > ? or . for an empty cell"));
    }
  }
  // Too long is an error because cells are lost, and the column points at the first one dropped,
  // 647. Too short is a note, since the missing cells simply count as empty.
  if (static_cast<int>(line.size()) > kLength) {
    out.push_back(onLine(file, number, kLength + 1, Severity::Error,
                         "line has " + std::to_string(line.size()) +
                             " characters, not 646: the game drops those after column 646"));
  } else if (static_cast<int>(line.size()) < kLength) {
    out.push_back(onLine(file, number, 0, Severity::Note,
                         "line has " + std::to_string(line.size()) +
                             " characters, not 646: the game fills the row with empty cells"));
  }
}

}  // namespace

// Returns findings sorted by level, line and column. Lines after the last whole level get the line
// checks but not the level checks.
std::vector<LevelFinding> checkLevelFile(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::vector<LevelFinding> out;
  const TextLines lines = splitTextLines(bytes);
  for (LevelFinding& f : lineEndFindings(file, lines, "it joins each such line to the next (a file of LF lines is one row, where the hero falls at once)")) {
    if (f.line > 0) f = onLine(file, f.line, 0, f.severity, f.message);
    out.push_back(std::move(f));
  }
  for (size_t i = 0; i < lines.text.size(); ++i) checkLine(file, lines.text[i], static_cast<int>(i) + 1, out);

  const int levels = static_cast<int>(lines.text.size()) / kLinesPerLevel;
  const int rest = static_cast<int>(lines.text.size()) % kLinesPerLevel;
  if (levels == 0) {
    out.push_back(onFile(file, Severity::Error,
                         std::to_string(lines.text.size()) + " lines: the file holds no level of ten lines"));
  } else if (rest != 0) {
    out.push_back(onLine(file, levels * kLinesPerLevel + 1, 0, Severity::Error,
                         "the last " + std::to_string(rest) +
                             " lines are no whole level of ten: the game never plays them"));
  }

  int goalLevel = 0;
  for (int level = 1; level <= levels; ++level) {
    LevelRows rows;
    for (int r = 0; r < kLinesPerLevel; ++r) {
      rows[static_cast<size_t>(r)] = lines.text[static_cast<size_t>((level - 1) * kLinesPerLevel + r)];
      // Pads a short row with blanks and cuts a long one, as the game does, so the checks below
      // see the cells the game keeps.
      rows[static_cast<size_t>(r)].resize(kLength, ' ');
    }
    LevelFinding place = onFile(file, Severity::Error, "");
    place.level = level;
    for (LevelFinding& f : checkLevelTraps(rows, place)) out.push_back(std::move(f));
    // Only the first level with such a goal is kept, because the game ends there and later goals
    // are not reached.
    if (goalLevel == 0 && holdsTouchableGoal(rows)) goalLevel = level;
  }
  // With the goal in level 2 of 5, the message names levels 3 to 5 and the finding is placed at
  // level 3.
  if (goalLevel != 0 && goalLevel < levels) {
    LevelFinding f = onFile(file, Severity::Error,
                            (goalLevel + 1 == levels ? "this level is never played"
                                                     : "levels " + std::to_string(goalLevel + 1) + " to " +
                                                           std::to_string(levels) + " are never played") +
                                std::string(": the game ends at the goal of level ") + std::to_string(goalLevel) +
                                "; move the goal to the last level or the levels to another file");
    f.level = goalLevel + 1;
    out.push_back(std::move(f));
  }
  // Looks for the goal's character, its tile code counted up from '1', in the raw lines. Any goal
  // cell counts here, including one that holdsTouchableGoal does not accept.
  const auto holdsGoalCell = [&lines](int level) {
    for (int r = 0; r < kLinesPerLevel; ++r) {
      if (lines.text[static_cast<size_t>((level - 1) * kLinesPerLevel + r)].find('1' + tile::kGoal) !=
          std::string::npos) {
        return true;
      }
    }
    return false;
  };
  // A goal out of the hero's reach has a finding of its own.
  if (levels > 0 && goalLevel == 0 && !holdsGoalCell(levels)) {
    LevelFinding f = onFile(file, Severity::Error,
                            "the last level has no goal: after it the game plays it again and again; put a goal (>) "
                            "in it");
    f.level = levels;
    out.push_back(std::move(f));
  }
  // Findings with level 0 concern the whole file and come first; within a level, those without a
  // line come before those with one. The sort is stable, so findings at the same place keep the
  // order of the passes.
  std::stable_sort(out.begin(), out.end(), [](const LevelFinding& a, const LevelFinding& b) {
    if (a.level != b.level) return a.level < b.level;
    if (a.line != b.line) return a.line < b.line;
    return a.column < b.column;
  });
  return out;
}
