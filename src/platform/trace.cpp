/*
 * Turns program events into JSON Lines and hands each finished line to the output it owns. The
 * event methods build their own fields as text and pass them to one shared formatter, which adds
 * the event name and the current virtual time. Screen text is first converted from code page 437
 * and then quoted. Write failures stay with the output until exit() collects them; later events
 * are ignored unless open() supplies a new output.
 */
#include "platform/trace.h"

#include <cmath>
#include <cstdio>

#include "platform/number_text.h"

namespace {
// Code page 437 bytes 128..255 as Unicode code points.
constexpr char16_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
// Control codes 1..31 show as these glyphs.
constexpr char16_t kLowGlyphs[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

}  // namespace

// Encodes in one, two or three bytes, which covers code points up to 0xFFFF and so all the tables
// above. For example 0xE9 becomes C3 A9, and 0x2302 becomes E2 8C 82.
void Trace::appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {
// Standard output, through its buffer, so that the lines keep their place
// among whatever else is written there.
class StandardOutputTrace : public TraceOutput {
 public:
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  std::string finish() override {
    // The stream's error flag stays set, so a write that failed earlier is still reported here
    // even when this flush succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
    return "cannot write the trace to standard output";
  }
};
}  // namespace

std::unique_ptr<TraceOutput> standardOutputTrace() { return std::make_unique<StandardOutputTrace>(); }

Trace::~Trace() {
  // exit() empties out_, so an output it has already finished is not finished again. The failure
  // text is dropped here.
  if (out_) out_->finish();
}

bool Trace::open(std::unique_ptr<TraceOutput> output) {
  out_ = std::move(output);
  return out_ != nullptr;
}

std::string Trace::cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) {
    char32_t c = b;
    // Byte 130 picks entry 2, 0x00E9. Byte 0 and printable ASCII match no branch and keep their
    // own value.
    if (b >= 128) {
      c = kHighHalf[b - 128];
    } else if (b >= 1 && b < 32) {
      c = kLowGlyphs[b];
    } else if (b == 127) {
      c = 0x2302;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string Trace::quote(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control-code
    // test below; the cast prevents that.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

std::string Trace::real(float v) {
  // JSON has no literal for NaN or infinity, so these go out as strings and a reader must expect
  // either type.
  if (std::isnan(v)) return "\"nan\"";
  if (std::isinf(v)) return v > 0 ? "\"inf\"" : "\"-inf\"";
  return shortestText(v);
}

// `fields` must be finished JSON that starts with a comma, or be empty, and `ev` is written
// without escaping. At 1.5 s, sound(440, 12) gives
// {"ev":"sound","t":1.500000,"hz":440,"ticks":12}.
void Trace::line(std::string_view ev, const std::string& fields) {
  if (!out_) return;
  char time[64];
  std::snprintf(time, sizeof time, "%.6f", timeToSeconds(now_));
  out_->write("{\"ev\":\"" + std::string(ev) + "\",\"t\":" + time + fields + "}\n");
}

void Trace::mode(bool graphics) {
  // line() tests for an output too; the test above saves building the fields when there is none.
  if (!out_) return;
  line("mode", std::string(",\"mode\":") + (graphics ? "\"graphics\"" : "\"text\""));
}

void Trace::print(int row, int column, int colour, std::string_view text) {
  if (!out_) return;
  // Converting before quoting turns control bytes into glyphs: byte 13 is written as U+266A, not
  // as an escape.
  line("print", ",\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(column) +
                    ",\"colour\":" + std::to_string(colour) + ",\"text\":" + quote(cp437ToUtf8(text)));
}

void Trace::sound(int hz, long ticks) {
  if (!out_) return;
  line("sound", ",\"hz\":" + std::to_string(hz) + ",\"ticks\":" + std::to_string(ticks));
}

void Trace::gameEnter() {
  if (!out_) return;
  line("game", ",\"what\":\"enter\"");
}

void Trace::gameExit(std::string_view cause) {
  if (!out_) return;
  line("game", ",\"what\":\"exit\",\"cause\":" + quote(cause));
}

void Trace::frame(long n, float playerX, float playerY, float scrollColumn, float speedX,
                  float speedY, float levelNumber) {
  if (!out_) return;
  line("frame", ",\"n\":" + std::to_string(n) + ",\"playerX\":" + real(playerX) +
                    ",\"playerY\":" + real(playerY) + ",\"scrollColumn\":" + real(scrollColumn) +
                    ",\"speedX\":" + real(speedX) + ",\"speedY\":" + real(speedY) +
                    ",\"levelNumber\":" + real(levelNumber));
}

void Trace::run(std::string_view program) {
  if (!out_) return;
  line("run", ",\"program\":" + quote(cp437ToUtf8(program)));
}

void Trace::error(int number) {
  if (!out_) return;
  line("error", ",\"number\":" + std::to_string(number));
}

// finish() has to run before the output is released, since it supplies the result. A second call
// finds no output and returns an empty string.
std::string Trace::exit(int status) {
  if (!out_) return {};
  line("exit", ",\"status\":" + std::to_string(status));
  const std::string failure = out_->finish();
  out_.reset();
  return failure;
}
