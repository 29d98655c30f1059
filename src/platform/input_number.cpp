/*
 * Reads a number at a prompt, one key at a time, and asks again until the line is valid.
 * inputNumber echoes and edits the line on the display, keeping a screen cell for each typed
 * character so that Backspace can blank the right one. On Enter the text goes to numberOfLine,
 * which checks the form by hand before any conversion.
 */
#include "platform/input_number.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/number_text.h"

namespace {

constexpr size_t kMaxLine = 255;  // the longest line the prompt takes
constexpr char kEnter = 13;
constexpr char kBackspace = 8;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Skips a run of digits; true when there was at least one.
bool skipDigits(std::string_view s, size_t& i) {
  const size_t start = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  return i > start;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Where the text cursor stood before each character of a typed line.
struct TypedLine {
  std::string text;
  std::vector<std::pair<int, int>> cells;
};

}  // namespace

std::optional<double> numberOfLine(std::string_view line) {
  const std::string_view s = trimBlanks(line);
  if (s.empty()) return 0.0;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  const bool whole = skipDigits(s, i);
  bool fraction = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = skipDigits(s, i);
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, while "." or a lone sign does
  // not.
  if (!whole && !fraction) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!skipDigits(s, i)) return std::nullopt;
  }
  // Anything left over, such as the second number in "1 2", rejects the line.
  if (i != s.size()) return std::nullopt;

  std::string text(s);
  // The D exponent is rewritten before conversion: "1D3" becomes "1e3", which is 1000.
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  const std::optional<double> value = readDecimal(text);
  // The limit is about 3.4E38, so "1E39" is refused although a double could hold it.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return value;
}

Single Machine::inputNumber(std::string_view prompt) {
  for (;;) {
    display.printText(std::string(prompt) + "? ");
    TypedLine line;
    for (;;) {
      const std::string key = pollTypedKey();
      if (key.empty()) {
        // Nothing is waiting, so virtual time moves on to the next refresh before the next poll.
        waitForVerticalRetrace();
        continue;
      }
      if (key.size() != 1) continue;  // extended keys type nothing here
      const char c = key[0];
      if (c == kEnter) break;
      if (c == kBackspace) {
        if (line.text.empty()) continue;
        const auto [row, column] = line.cells.back();
        line.text.pop_back();
        line.cells.pop_back();
        if (row >= 1) {  // not scrolled off the window
          display.eraseCell(row, column);
          display.moveTextCursor(row, column);
        }
        continue;
      }
      // Past kMaxLine further characters are ignored; Enter and Backspace were handled above and
      // still work on a full line.
      if (c < 32 || c > 126 || line.text.size() >= kMaxLine) continue;
      const int row = display.cursorRow(), column = display.cursorColumn();
      display.printText(std::string(1, c));
      // Example with 40 columns: a character typed at row 24, column 40 leaves the cursor at row
      // 24, column 1, and now stands in row 23. Earlier cells move up with it, and a row below 1
      // marks one that has left the screen.
      if (display.cursorRow() == row && display.cursorColumn() < column) {
        // The echo wrapped on the last row and scrolled the window up.
        for (auto& cell : line.cells) --cell.first;
        line.cells.push_back({row - 1, column});
      } else {
        line.cells.push_back({row, column});
      }
      line.text += c;
    }
    display.newLine();
    if (const auto value = numberOfLine(line.text)) return *value;
    display.printLine("Redo from start");
  }
}
