#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/virtual_time.h"

// Where a trace's text goes: standard output, or a file written whole (see
// formats/trace_file.h).
class TraceOutput {
 public:
  virtual ~TraceOutput() = default;
  // Appends; a failure is kept for finish().
  virtual void write(std::string_view text) = 0;
  // Everything written is in place: an empty string, or what went wrong.
  virtual std::string finish() = 0;
};

std::unique_ptr<TraceOutput> standardOutputTrace();

// JSON Lines trace of what the program does. With no output every call
// returns at once.
class Trace {
 public:
  explicit Trace(const VirtualTime& now) : now_(now) {}
  // Ends the output as exit() does, when exit() has not.
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // The lines go to `output` from now on; false when there is none.
  bool open(std::unique_ptr<TraceOutput> output);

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
  // The last event, and the output ended: an empty string, or why the trace
  // is not whole.
  std::string exit(int status);

  // Text helpers, shared with the window's terminal echo and the tests.
  static std::string cp437ToUtf8(std::string_view bytes);
  static void appendUtf8(std::string& out, char32_t codePoint);

 private:
  static std::string quote(std::string_view utf8);  // a JSON string
  static std::string real(float v);  // shortest form that reads back to the same float
  void line(std::string_view ev, const std::string& fields);
  const VirtualTime& now_;
  std::unique_ptr<TraceOutput> out_;
};
