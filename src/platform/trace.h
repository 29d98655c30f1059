#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/virtual_time.h"

// JSON Lines trace of what the program does. With no output every call
// returns at once.
class Trace {
 public:
  explicit Trace(const VirtualTime& now) : now_(now) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // "-" is standard output. Returns false when the file cannot be opened.
  bool open(const std::string& path);

  void mode(bool graphics);
  // text is raw code page 437 bytes; written as UTF-8.
  void print(int row, int column, int colour, std::string_view text);
  void sound(int hz, long ticks);
  void gameEnter();
  void gameExit(std::string_view cause);
  void frame(long n, float playerX, float playerY, float scrollColumn, float speedX, float speedY,
             float levelNumber);
  void run(std::string_view program);
  void error(int number);
  // The last event; false when the trace could not be written whole.
  bool exit(int status);

  // Text helpers, shared with the window's terminal echo and the tests.
  static std::string cp437ToUtf8(std::string_view bytes);
  static void appendUtf8(std::string& out, char32_t codePoint);

 private:
  static std::string quote(std::string_view utf8);  // a JSON string
  static std::string real(float v);  // shortest form that reads back to the same float
  void line(std::string_view ev, const std::string& fields);
  const VirtualTime& now_;
  FILE* out_ = nullptr;
  bool ownsOut_ = false;
};
