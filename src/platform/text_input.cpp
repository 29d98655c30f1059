/*
 * Moves one cursor through a byte buffer, cutting out text and number items. Both readers also
 * consume the terminator behind their item, so the next call starts on the following one. A
 * terminator that ends the file therefore leaves no empty item after it.
 */
#include "platform/text_input.h"

#include <cstdlib>

#include "platform/game_error.h"

namespace {
constexpr uint8_t kCr = 13, kLf = 10;
}

void TextInput::skipBlanks() {
  while (!atEnd() && bytes_[pos_] == ' ') ++pos_;
}

// Takes one terminator at most, so "a,,b" still gives an empty item between its commas.
void TextInput::takeTerminator() {
  if (atEnd()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (bytes_[pos_] == kCr) {
    ++pos_;
    if (!atEnd() && bytes_[pos_] == kLf) ++pos_;
  }
}

std::string TextInput::readItem() {
  // Tested before blanks are skipped: a file ending in blanks yields one last empty item, not an
  // error.
  if (atEnd()) raiseError(error::kInputPastEnd, source_);
  skipBlanks();
  std::string item;
  if (!atEnd() && bytes_[pos_] == '"') {
    ++pos_;
    while (!atEnd() && bytes_[pos_] != '"') item += static_cast<char>(bytes_[pos_++]);
    if (!atEnd()) ++pos_;  // the closing quote
    // Whatever stands between the closing quote and the end of the item is dropped.
    while (!atEnd() && bytes_[pos_] != ',' && bytes_[pos_] != kCr) ++pos_;
    takeTerminator();
    return item;
  }
  while (!atEnd() && bytes_[pos_] != ',' && bytes_[pos_] != kCr) {
    if (bytes_[pos_] != kLf) item += static_cast<char>(bytes_[pos_]);
    ++pos_;
  }
  takeTerminator();
  return item;
}

double TextInput::readNumber() {
  while (!atEnd() && (bytes_[pos_] == ' ' || bytes_[pos_] == kCr || bytes_[pos_] == kLf)) ++pos_;
  if (atEnd()) raiseError(error::kInputPastEnd, source_);
  std::string text;
  while (!atEnd() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && bytes_[pos_] != kCr) {
    if (bytes_[pos_] != kLf) text += static_cast<char>(bytes_[pos_]);
    ++pos_;
  }
  // A blank ends the number; a comma or line end right after it belongs to it too.
  skipBlanks();
  takeTerminator();
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod must use up the whole text; "12x" stops it early and raises the error.
  if (text.empty() || end != text.c_str() + text.size()) raiseError(error::kInputPastEnd, source_);
  return value;
}

std::string TextInput::fitted(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}
