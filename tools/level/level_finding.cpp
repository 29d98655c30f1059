/*
 * Turns findings into one-line messages and tells whether a list of them holds an error, notes
 * alone not counting.
 */
#include "level_finding.h"

#include <algorithm>

std::string findingText(const LevelFinding& f) {
  std::string places;
  const auto add = [&places](const char* name, int value) {
    if (value == 0) return;
    places += (places.empty() ? "" : ", ") + std::string(name) + ' ' + std::to_string(value);
  };
  add("line", f.level == 0 ? f.line : 0);
  add("episode", f.episode);
  add("level", f.level);
  add("column", f.column);
  add("row", f.row);
  std::string text = f.file + ": ";
  if (!places.empty()) text += places + ": ";
  return text + (f.severity == Severity::Error ? "error: " : "note: ") + f.message;
}

bool holdsError(const std::vector<LevelFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const LevelFinding& f) { return f.severity == Severity::Error; });
}
