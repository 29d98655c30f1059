#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_finding.h"

// The physical lines of a text file, split at CR LF, CR or LF, with the
// kinds of line end noted (the game ends a line only at CR).
struct TextLines {
  std::vector<std::string> text;
  std::vector<int> lfOnly;  // lines (from 1) that end in a line feed alone
  std::vector<int> crOnly;  // lines that end in a carriage return alone
  bool lastUnended = false;
};

TextLines splitTextLines(const std::vector<uint8_t>& bytes);

// Findings for line ends other than CR LF, one per kind, each of file `file`
// and, where it is about one line, of that line. `lfEffect` says what the
// game does with LF line ends in this kind of file.
std::vector<LevelFinding> lineEndFindings(const std::string& file, const TextLines& lines,
                                          const std::string& lfEffect);
