/*
 * Cuts raw bytes into lines while noting which ends were not CR LF, then words those notes as
 * findings. The splitter counts lines from 1 and leaves their text without end characters.
 * lineEndFindings works from those notes alone, so both halves must agree on the numbering and on
 * what lastUnended means.
 */
#include "text_lines.h"

TextLines splitTextLines(const std::vector<uint8_t>& bytes) {
  TextLines lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    const int number = static_cast<int>(lines.text.size()) + 1;
    // CR LF counts as one end, so the LF is skipped here. The bytes "a\r\nb\n" give the lines a
    // and b, with lfOnly holding 2.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    } else {
      (c == '\n' ? lines.lfOnly : lines.crOnly).push_back(number);
    }
    lines.text.push_back(std::move(line));
    // A moved-from string has no specified content, so it must be emptied before the next line is
    // gathered.
    line.clear();
  }
  // Bytes that finish with a line end add no empty last line, and empty input gives no lines.
  if (!line.empty()) {
    lines.text.push_back(std::move(line));
    lines.lastUnended = true;
  }
  return lines;
}

namespace {

LevelFinding finding(const std::string& file, int line, Severity severity, std::string message) {
  LevelFinding f;
  f.file = file;
  f.line = line;
  f.severity = severity;
  f.message = std::move(message);
  return f;
}

// The list must not be empty, because its front is read.
std::string lineList(const std::vector<int>& numbers) {
  return std::to_string(numbers.size()) + (numbers.size() == 1 ? " line" : " lines") + " (the first is line " +
         std::to_string(numbers.front()) + ")";
}

}  // namespace

std::vector<LevelFinding> lineEndFindings(const std::string& file, const TextLines& lines,
                                          const std::string& lfEffect) {
  std::vector<LevelFinding> out;
  // An unended last line has no end to count. For "a\nb" there are two lines but one end, so a
  // single LF already means that all ends are LF alone.
  const size_t ends = lines.text.size() - (lines.lastUnended ? 1 : 0);
  if (!lines.lfOnly.empty()) {
    out.push_back(finding(file, 0, Severity::Error,
                          (lines.lfOnly.size() == ends ? std::string("the lines end in LF alone")
                                                       : lineList(lines.lfOnly) + " end in LF alone") +
                              ": the game ends a line only at CR, so " + lfEffect +
                              "; save the file with CR LF line ends"));
  }
  if (!lines.crOnly.empty()) {
    out.push_back(finding(file, 0, Severity::Note,
                          lineList(lines.crOnly) + " end in CR alone: the game reads them, but write CR LF"));
  }
  if (lines.lastUnended) {
    out.push_back(finding(file, static_cast<int>(lines.text.size()), Severity::Note,
                          "the last line has no line end: the game reads it, but end it with CR LF"));
  }
  return out;
}
