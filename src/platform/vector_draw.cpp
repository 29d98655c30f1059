/*
 * Turns each command letter into a relative move, an absolute move, or a change of the pen's
 * colour or turn. New positions are worked out on a copy of the pen in 1/256 pixel, then `penTo`
 * draws the line and stores the copy. Commands act as they are read, so those before a bad one
 * have already taken effect when the error is raised.
 */
#include "platform/vector_draw.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/numeric.h"

namespace {

constexpr double kAspect = 213.0 / 256.0;  // height-to-width correction of 320 x 200
constexpr float kRadiansPerDegree = 0.0174532924f;
constexpr int64_t kLargestNumber = 32767;

// Reads the commands one character at a time, blanks skipped.
class CommandReader {
 public:
  explicit CommandReader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  // The caller first makes sure with `atEnd` that a character is left.
  char next() {
    skipBlanks();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  // `wanted` must be upper case, since the text is raised before comparing. A mismatch uses up
  // blanks only.
  bool take(char wanted) {
    skipBlanks();
    if (pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == wanted) {
      ++pos_;
      return true;
    }
    return false;
  }
  // A run of decimal digits, optionally signed; nothing when there is none.
  std::optional<int64_t> number(bool signedAllowed) {
    int sign = 1;
    if (signedAllowed) {
      if (take('-')) {
        sign = -1;
      } else {
        take('+');
      }
    }
    skipBlanks();
    int64_t value = 0;
    bool any = false;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      // Checking after each digit also keeps a long run of digits from overflowing `value`.
      if (value > kLargestNumber) raiseError(error::kIllegalFunctionCall);
      any = true;
    }
    if (!any) {
      // A lone minus is an error, while a lone plus counts as no number.
      if (sign < 0) raiseError(error::kIllegalFunctionCall);
      return std::nullopt;
    }
    return sign * value;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

int64_t requiredNumber(CommandReader& reader, bool signedAllowed) {
  const auto n = reader.number(signedAllowed);
  if (!n) raiseError(error::kIllegalFunctionCall);
  return *n;
}

// A pen position as one number in 1/256 pixel.
int64_t fixedPoint(int16_t whole, int fraction) { return int64_t{whole} * 256 + fraction; }

void setFromFixedPoint(int64_t value, int16_t& whole, int& fraction) {
  // Rounds down for negative values too, so the fraction stays within 0..255: -1 gives pixel -1
  // and fraction 255, -256 gives pixel -1 and fraction 0.
  const int64_t wholePart = value >= 0 ? value / 256 : -((-value + 255) / 256);
  fraction = static_cast<int>(value - wholePart * 256);
  whole = static_cast<int16_t>(wholePart);  // the 16-bit pixel wraps like the original's
}

void setTurnAngle(PenState& pen, int64_t degrees) {
  if (degrees < -360 || degrees > 360) raiseError(error::kIllegalFunctionCall);
  if (degrees < 0) degrees += 360;
  const double radians = static_cast<double>(degrees) * kRadiansPerDegree;
  pen.turning = true;
  pen.c = static_cast<float>(std::cos(radians));
  // At 90 degrees `c` is about 0, `p` -0.832 and `q` 1.202, so U10 goes about 12 pixels left and
  // R10 about 8.3 pixels up, which look equally long on screen.
  pen.p = static_cast<float>(-kAspect * std::sin(radians));
  pen.q = static_cast<float>(std::sin(radians) / kAspect);
}

// The pen goes to `moved`, drawing the line from its old whole-pixel position.
// The line sets the graphics cursor (and resets the fractions), so the pen's
// own fractions are put back after it.
void penTo(Display& display, const PenState& moved, bool draw) {
  // `moved` must be a copy, not the display's own pen, since drawing the line changes that pen.
  PenState& pen = display.pen();
  if (draw) display.drawLine(pen.x, pen.y, moved.x, moved.y, moved.colour);
  pen = moved;
}

void moveBy(Display& display, int64_t dx, int64_t dy, bool draw) {
  PenState& pen = display.pen();
  int64_t moveX = dx * 256, moveY = dy * 256;
  if (pen.turning) {
    moveX = toWhole((dx * double{pen.c} + dy * double{pen.q}) * 256, INT64_MIN / 2, INT64_MAX / 2);
    moveY = toWhole((dy * double{pen.c} + dx * double{pen.p}) * 256, INT64_MIN / 2, INT64_MAX / 2);
  }
  PenState moved = pen;
  setFromFixedPoint(fixedPoint(pen.x, pen.fracX) + moveX, moved.x, moved.fracX);
  setFromFixedPoint(fixedPoint(pen.y, pen.fracY) + moveY, moved.y, moved.fracY);
  penTo(display, moved, draw);
}

void moveTo(Display& display, int64_t x, int64_t y, bool draw) {
  PenState moved = display.pen();
  // `number` has kept both within 32767, so the casts lose nothing. The turn does not apply to an
  // absolute position.
  moved.x = static_cast<int16_t>(x);
  moved.y = static_cast<int16_t>(y);
  // The middle of the pixel: a turned move of 128/256 right then reaches the next pixel (128 + 128
  // = 256), while one of 102/256 stays (230).
  moved.fracX = moved.fracY = 128;
  penTo(display, moved, draw);
}

}  // namespace

void drawVectorString(Display& display, std::string_view commands) {
  CommandReader reader(commands);
  bool blind = false;  // the B prefix, used up by the next move
  while (!reader.atEnd()) {
    const char command = reader.next();
    int dx = 0, dy = 0;
    switch (command) {
      case 'U': dy = -1; break;
      case 'D': dy = 1; break;
      case 'L': dx = -1; break;
      case 'R': dx = 1; break;
      case 'E': dx = 1; dy = -1; break;
      case 'G': dx = -1; dy = 1; break;
      case 'B':
        // Stays set across C and TA until a move clears it.
        blind = true;
        continue;
      case 'M': {
        // Signs are not accepted here, so M+5,3 is an error.
        const int64_t x = requiredNumber(reader, false);
        if (!reader.take(',')) raiseError(error::kIllegalFunctionCall);
        const int64_t y = requiredNumber(reader, false);
        moveTo(display, x, y, !blind);
        blind = false;
        continue;
      }
      case 'C':
        display.pen().colour = static_cast<int>(requiredNumber(reader, false) % 256);
        continue;
      case 'T':
        if (!reader.take('A')) raiseError(error::kIllegalFunctionCall);
        setTurnAngle(display.pen(), requiredNumber(reader, true));
        continue;
      default:
        raiseError(error::kIllegalFunctionCall);
    }
    // A missing count means 1, but a written 0 stays 0: U moves one pixel up, while U0 stays put
    // and still draws unless blind.
    const int64_t n = reader.number(false).value_or(1);
    moveBy(display, dx * n, dy * n, !blind);
    blind = false;
  }
}
