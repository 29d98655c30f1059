/*
 * Keeps a VGA-style screen in memory: a 320 x 200 buffer of palette indexes, an 80 x 25 grid of
 * character cells and a 256-entry palette. The mode decides whether text becomes glyph pixels in
 * the frame buffer or a character and attribute in the grid; printing runs through writeText,
 * drawCharacter and lineBreak, which share the text cursor. Shapes draw into the frame buffer and
 * leave the graphics cursor, kept in the pen, at their last point. They are clipped at the screen
 * edge, while blocks and text cursor positions outside it raise an error.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/font.h"
#include "platform/game_error.h"
#include "platform/host.h"
#include "platform/number_text.h"
#include "platform/numeric.h"
#include "platform/trace.h"
#include "platform/vga_palette.h"

namespace {
constexpr int kCellPixels = 8;

bool onScreen(int x, int y) {
  return x >= 0 && x < Display::kWidth && y >= 0 && y < Display::kHeight;
}

// The remainder keeps the sign in C++, hence the second one: -1 % 64 is -1, adding 64 gives 63,
// and for 5 the sum 69 comes back to 5.
int wrap64(int component) { return ((component % 64) + 64) % 64; }

void checkPaletteIndex(int index) {
  if (index < 0 || index > 255) raiseError(error::kIllegalFunctionCall);
}

// Text-mode attribute of a text colour 0..31 on black: 16..31 blink.
uint8_t attributeOf(int colour) {
  return static_cast<uint8_t>((colour & 15) | ((colour & 16) ? 0x80 : 0));
}
}  // namespace

Display::Display(Trace& trace, Host* host) : trace_(trace), host_(host) {
  palette_ = vgaDefaultPalette();
  textCells_.fill(blankCell());
}

// ---- Modes ----

void Display::resetScreenState() {
  // Text colour and text cells are left to the callers, as they depend on the mode. Re-entering
  // the current mode also runs this; only the trace entry needs a real change.
  palette_ = vgaDefaultPalette();
  frameBuffer_.fill(0);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  pen_ = PenState{};
}

void Display::enterGraphicsMode() {
  const bool changed = mode_ != ScreenMode::Graphics;
  mode_ = ScreenMode::Graphics;
  resetScreenState();
  textColour_ = 15;
  if (changed) trace_.mode(true);
}

void Display::enterTextMode() {
  const bool changed = mode_ != ScreenMode::Text;
  mode_ = ScreenMode::Text;
  resetScreenState();
  // Must come before the fill, because blankCell takes its attribute from the current text colour.
  textColour_ = 7;
  textCells_.fill(blankCell());
  if (changed) trace_.mode(false);
}

void Display::clearScreen() {
  if (mode_ == ScreenMode::Graphics) {
    frameBuffer_.fill(0);
  } else {
    textCells_.fill(blankCell());
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  moveGraphicsCursor(kWidth / 2, kHeight / 2);
  pen_.turning = false;
}

// ---- Palette ----

void Display::setPaletteEntry(int index, int red, int green, int blue) {
  checkPaletteIndex(index);
  palette_[index] = {static_cast<uint8_t>(wrap64(red)), static_cast<uint8_t>(wrap64(green)),
                     static_cast<uint8_t>(wrap64(blue))};
}

PaletteColour Display::getPaletteEntry(int index) const {
  checkPaletteIndex(index);
  return palette_[index];
}

void Display::setPaletteEntryPacked(int index, int64_t packed) {
  checkPaletteIndex(index);
  // Blue is not masked, so stray bits above its byte push it over 63 and are refused. 0x3F0A01
  // splits into red 1, green 10, blue 63. Unlike in setPaletteEntry, components out of range are
  // an error, not wrapped.
  const int64_t red = packed & 0xFF, green = (packed >> 8) & 0xFF, blue = packed >> 16;
  if (packed < 0 || red > 63 || green > 63 || blue > 63) raiseError(error::kIllegalFunctionCall);
  palette_[index] = {static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                     static_cast<uint8_t>(blue)};
}

// ---- Blocks ----

void Display::captureBlock(int x1, int y1, int x2, int y2, BlockStore& store, int cell) {
  if (!onScreen(x1, y1) || !onScreen(x2, y2)) raiseError(error::kIllegalFunctionCall);
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const size_t start = static_cast<size_t>(cell) * store.cellBytes();
  const size_t needed = 4 + static_cast<size_t>(width) * height;
  // Comparing start with the size first keeps the unsigned subtraction from wrapping round. A
  // negative cell gives a meaningless start, but is caught here before the store is touched.
  if (cell < 0 || start > store.bytes().size() || store.bytes().size() - start < needed) {
    raiseError(error::kIllegalFunctionCall);
  }
  uint8_t* out = store.bytes().data() + start;
  // The header holds the width in bits, 8 per pixel, then the height, both low byte first;
  // putBlock divides by 8 again. A width of 320 is 2560 bits, stored as 0x00, 0x0A.
  const int widthBits = width * 8;
  out[0] = static_cast<uint8_t>(widthBits & 0xFF);
  out[1] = static_cast<uint8_t>(widthBits >> 8);
  out[2] = static_cast<uint8_t>(height & 0xFF);
  out[3] = static_cast<uint8_t>(height >> 8);
  out += 4;
  const uint8_t* row = frameBuffer_.data() + top * kWidth + left;
  for (int y = 0; y < height; ++y, row += kWidth, out += width) std::memcpy(out, row, width);
}

void Display::putBlock(int x, int y, const BlockStore& store, int cell, PutAction action) {
  const size_t start = static_cast<size_t>(cell) * store.cellBytes();
  const size_t size = store.bytes().size();
  if (cell < 0 || start > size || size - start < 4) raiseError(error::kIllegalFunctionCall);
  const uint8_t* in = store.bytes().data() + start;
  const int width = (in[0] | (in[1] << 8)) / 8;
  const int height = in[2] | (in[3] << 8);
  // A cell of a fresh store has an all-zero header and draws nothing. This comes before the
  // position check, so such a cell raises no error even off the screen.
  if (width == 0 || height == 0) return;
  if (size - start - 4 < static_cast<size_t>(width) * height) raiseError(error::kIllegalFunctionCall);
  if (x < 0 || y < 0 || x + width > kWidth || y + height > kHeight) {
    raiseError(error::kIllegalFunctionCall);
  }
  in += 4;
  uint8_t* row = frameBuffer_.data() + y * kWidth + x;
  for (int r = 0; r < height; ++r, row += kWidth, in += width) {
    switch (action) {
      case PutAction::Copy:
        std::memcpy(row, in, width);
        break;
      case PutAction::Or:
        for (int i = 0; i < width; ++i) row[i] |= in[i];
        break;
      case PutAction::And:
        for (int i = 0; i < width; ++i) row[i] &= in[i];
        break;
      case PutAction::Xor:
        for (int i = 0; i < width; ++i) row[i] ^= in[i];
        break;
    }
  }
}

// ---- Pixels and shapes ----

int16_t Display::toPoint(double coordinate) { return toInt16(coordinate); }

void Display::moveGraphicsCursor(int x, int y) {
  pen_.x = static_cast<int16_t>(x);
  pen_.y = static_cast<int16_t>(y);
  pen_.fracX = 128;
  pen_.fracY = 128;
}

// Lines and boxes take -1 for the text colour; every colour is modulo 256.
uint8_t Display::drawingColour(int colour) const {
  return static_cast<uint8_t>(colour == -1 ? textColour_ : colour);
}

int Display::readPixel(int x, int y) const {
  return onScreen(x, y) ? frameBuffer_[y * kWidth + x] : -1;
}

void Display::setPixel(int x, int y, int colour) {
  // A point off the screen is not drawn but still moves the graphics cursor.
  if (onScreen(x, y)) frameBuffer_[y * kWidth + x] = static_cast<uint8_t>(colour);
  moveGraphicsCursor(x, y);
}

void Display::drawLine(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = drawingColour(colour);
  // Done before the swap below, since the cursor must end at the caller's second point, not where
  // the walk ends.
  moveGraphicsCursor(x2, y2);
  // Walk from the end with the smaller x (then y) so both orders draw the same pixels.
  if (std::pair(x2, y2) < std::pair(x1, y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Bresenham: step along the major axis; on an exact half the minor
  // coordinate waits for the next step.
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = dy > dx;
  const int major = steep ? dy : dx, minor = steep ? dx : dy;
  // From (0,0) to (4,2) major is 4 and minor 2, so decision starts at 0 and is 0, 4, 0, 4, 0 at
  // the five steps. The minor coordinate moves after each 4, which gives (0,0), (1,0), (2,1),
  // (3,1), (4,2).
  int decision = 2 * minor - major;
  int x = x1, y = y1;
  int& majorPosition = steep ? y : x;
  int& minorPosition = steep ? x : y;
  const int majorStep = steep ? sy : sx, minorStep = steep ? sx : sy;
  for (int step = 0; step <= major; ++step) {
    if (onScreen(x, y)) frameBuffer_[y * kWidth + x] = c;
    if (decision > 0) {
      minorPosition += minorStep;
      decision -= 2 * major;
    }
    decision += 2 * minor;
    majorPosition += majorStep;
  }
}

void Display::fillBox(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = drawingColour(colour);
  moveGraphicsCursor(x2, y2);
  // A box wholly beside the screen ends up with left > right and must return early, since a
  // negative length would become a huge memset size. One wholly above or below gives top > bottom,
  // and the loop does not run.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kHeight - 1);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) std::memset(&frameBuffer_[y * kWidth + left], c, right - left + 1);
}

void Display::drawBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Each edge is a box one pixel thick, so fillBox clips it or drops it when off the screen. These
  // calls move the graphics cursor, hence the final move to the caller's second corner.
  fillBox(left, top, right, top, colour);
  fillBox(left, bottom, right, bottom, colour);
  fillBox(left, top, left, bottom, colour);
  fillBox(right, top, right, bottom, colour);
  moveGraphicsCursor(x2, y2);
}

void Display::floodFill(int x, int y, int paint, int border) {
  moveGraphicsCursor(x, y);
  const auto paintColour = static_cast<uint8_t>(paint);
  // A border of -1 makes the paint colour itself the boundary. Starting on a boundary pixel or off
  // the screen paints nothing, though the cursor has already moved.
  const auto borderColour = border == -1 ? paintColour : static_cast<uint8_t>(border);
  if (!onScreen(x, y) || frameBuffer_[y * kWidth + x] == borderColour) return;

  // Scanline fill with an explicit stack. A horizontal run of non-border pixels
  // is always filled whole, so one visited mark per pixel ends the search.
  std::vector<uint8_t> visited(kWidth * kHeight, 0);
  // The visited mark matters when paint and border differ: a painted pixel would otherwise still
  // count as open and be filled again without end.
  auto open = [&](int px, int py) {
    const int i = py * kWidth + px;
    return !visited[i] && frameBuffer_[i] != borderColour;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * kWidth + px] = 1;
      frameBuffer_[sy * kWidth + px] = paintColour;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      for (int px = left; px <= right; ++px) {
        // Only the first open pixel of each stretch is seeded. Next to a run from 2 to 9 with open
        // pixels 3, 4, 5 and 8, 9, the seeds are 3 and 8; popping one widens it to its whole
        // stretch, even past the ends of this run.
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
      }
    }
  }
}

// ---- Text grid ----

TextCell Display::blankCell() const { return {32, attributeOf(textColour_)}; }

void Display::setTextColour(int colour) {
  textColour_ = mode_ == ScreenMode::Graphics ? colour & 0xFF : colour & 31;
}

void Display::moveTextCursor(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > textColumns()) {
    raiseError(error::kIllegalFunctionCall);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Display::drawCharacter(int row, int column, uint8_t code) {
  if (mode_ == ScreenMode::Text) {
    textCells_[(row - 1) * kTextColumns + column - 1] = {code, attributeOf(textColour_)};
    return;
  }
  const Glyph& glyph = glyphOf(code);
  const auto ink = static_cast<uint8_t>(textColour_);
  uint8_t* out = frameBuffer_.data() + (row - 1) * kCellPixels * kWidth + (column - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y, out += kWidth) {
    // Bit 7 is the leftmost pixel. Clear bits are written as 0, so a character fully replaces what
    // its cell showed.
    for (int x = 0; x < kCellPixels; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? ink : 0;
  }
}

void Display::scrollTextWindow() {
  if (mode_ == ScreenMode::Text) {
    // Rows 2 to 24 move up by one and row 24 is blanked; row 25 lies outside the range and keeps
    // its text.
    std::copy(textCells_.begin() + kTextColumns, textCells_.begin() + kTextWindowRows * kTextColumns,
              textCells_.begin());
    std::fill_n(textCells_.begin() + (kTextWindowRows - 1) * kTextColumns, kTextColumns, blankCell());
    return;
  }
  const int rowBytes = kCellPixels * kWidth;
  std::memmove(frameBuffer_.data(), frameBuffer_.data() + rowBytes, (kTextWindowRows - 1) * rowBytes);
  std::memset(frameBuffer_.data() + (kTextWindowRows - 1) * rowBytes, 0, rowBytes);
}

// A line break on the last window row (or on row 25 below it) scrolls the
// window and leaves the cursor on its last row.
void Display::lineBreak() {
  cursorColumn_ = 1;
  if (cursorRow_ >= kTextWindowRows) {
    scrollTextWindow();
    cursorRow_ = kTextWindowRows;
  } else {
    ++cursorRow_;
  }
}

void Display::writeText(std::string_view text, bool withLineBreak) {
  // Reported before drawing, so that the trace gets the position where the text starts, not the
  // one that wrapping or scrolling leaves.
  trace_.print(cursorRow_, cursorColumn_, textColour_, text);
  if (mode_ == ScreenMode::Text && host_) host_->textPrinted(text, textColour_, withLineBreak);
  for (char ch : text) {
    drawCharacter(cursorRow_, cursorColumn_, static_cast<uint8_t>(ch));
    // The cursor wraps as soon as the last column is filled. In graphics mode, 40 characters
    // printed from column 1 have thus already moved it down a row when a closing line break moves
    // it down another.
    if (++cursorColumn_ > textColumns()) lineBreak();
  }
  if (withLineBreak) lineBreak();
}

void Display::printText(std::string_view text) { writeText(text, false); }

void Display::printLine(std::string_view text) { writeText(text, true); }

void Display::printNumber(double number) { writeText(numberText(number) + " ", true); }

void Display::printNumberFormatted(std::string_view picture, double number) {
  writeText(formattedNumberText(picture, number), true);
}

int Display::readTextCell(int row, int column) const {
  if (row < 1 || row > kTextRows || column < 1 || column > textColumns()) {
    raiseError(error::kIllegalFunctionCall);
  }
  if (mode_ == ScreenMode::Text) {
    const uint8_t code = textCells_[(row - 1) * kTextColumns + column - 1].character;
    return code == 0 ? 32 : code;
  }
  // Graphics mode stores no characters, so the code is recovered from the pixels. Any non-zero
  // pixel counts as ink, so text drawn in colour 0 looks like an empty cell.
  Glyph pattern{};
  const uint8_t* in = frameBuffer_.data() + (row - 1) * kCellPixels * kWidth + (column - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y, in += kWidth) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (in[x] != 0) pattern[y] |= static_cast<uint8_t>(0x80 >> x);
    }
  }
  for (int code = 0; code < 256; ++code) {
    // The lowest code wins when glyphs are identical, and code 0 is reported as 32, as in text
    // mode. A cell matching no glyph exactly, such as one partly drawn over, also reads as 32.
    if (glyphOf(static_cast<uint8_t>(code)) == pattern) return code == 0 ? 32 : code;
  }
  return 32;
}

// ---- Number forms ----

namespace {
// The digits of a non-negative number: whole values without a decimal point,
// others in the shortest form that reads back to the same value.
std::string magnitudeText(double magnitude) {
  char buffer[400];
  if (std::isnan(magnitude)) return "nan";
  if (std::isinf(magnitude)) return "inf";
  if (magnitude == std::floor(magnitude)) {
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    return std::string(buffer, n);
  }
  // A value that a float holds exactly is written with the float's digits. 0.1f widened to double
  // would otherwise need 17 digits to read back as the same double.
  const auto single = static_cast<float>(magnitude);
  return static_cast<double>(single) == magnitude ? shortestText(single) : shortestText(magnitude);
}
}  // namespace

std::string Display::numberText(double number) {
  const bool negative = number < 0;  // -0 is written as 0
  return (negative ? "-" : " ") + magnitudeText(std::fabs(number));
}

std::string Display::formattedNumberText(std::string_view picture, double number) {
  if (picture.empty() || picture.find_first_not_of('#') != std::string_view::npos) {
    raiseError(error::kIllegalFunctionCall);
  }
  double whole = roundHalfEven(number);
  if (whole == 0) whole = 0;  // no "-0"
  std::string text = (whole < 0 ? "-" : "") + magnitudeText(std::fabs(whole));
  // The minus sign takes up a place: -12 just fits "###", but "##" gives "%-12", which is longer
  // than the picture and not cut.
  if (text.size() > picture.size()) return "%" + text;
  return std::string(picture.size() - text.size(), ' ') + text;
}
