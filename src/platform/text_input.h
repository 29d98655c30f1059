#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a text file item by item, the way the game's data files are read:
// blanks before an item are skipped; an item ends at a comma or a carriage
// return (a line feed right after it is taken with it); a line feed anywhere
// else is dropped; an item that begins with a double quote runs to the next
// double quote. Reading when the file is at its end is error 62.
class TextInput {
 public:
  // `source` names the file in the errors it raises.
  explicit TextInput(std::vector<uint8_t> bytes, std::string source = {})
      : bytes_(std::move(bytes)), source_(std::move(source)) {}

  bool atEnd() const { return pos_ >= bytes_.size(); }

  // A text item (raw bytes).
  std::string readItem();
  // A number item: also ends at a blank; empty lines before it are skipped.
  // Error 62 at the end of the file or for an item that is not a number.
  double readNumber();

  // Text cut to `width` characters or filled with blanks.
  static std::string fitted(std::string text, size_t width);

 private:
  void skipBlanks();
  void takeTerminator();  // after an item: a comma, or a carriage return and its line feed
  std::vector<uint8_t> bytes_;
  std::string source_;
  size_t pos_ = 0;
};
