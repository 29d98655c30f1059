#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/single.h"

class Host;
class Trace;

enum class ScreenMode { Text, Graphics };

// How putBlock combines an image byte with the screen byte under it.
enum class PutAction : int { Or = 0, And = 1, Copy = 3, Xor = 4 };

// An array of fixed-size cells (2 or 4 bytes) holding BlockImages at cell indexes.
class BlockStore {
 public:
  BlockStore(int cellCount, int cellBytes)
      : cellBytes_(cellBytes), bytes_(static_cast<size_t>(cellCount) * cellBytes, 0) {}
  int cellBytes() const { return cellBytes_; }
  int cellCount() const { return static_cast<int>(bytes_.size()) / cellBytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  int cellBytes_;
  std::vector<uint8_t> bytes_;
};

struct PaletteColour {
  uint8_t red = 0, green = 0, blue = 0;  // 0..63
  bool operator==(const PaletteColour&) const = default;
};

// A cell of the 80 x 25 text mode.
struct TextCell {
  uint8_t character = 32;
  uint8_t attribute = 7;  // low nibble foreground, bits 4..6 background, bit 7 blink
};

// Pen state of the vector-drawing strings: whole pixels (the graphics cursor)
// plus fractions in 1/256 pixel, the pen colour and the turn state.
struct PenState {
  int16_t x = 160, y = 100;
  int fracX = 128, fracY = 128;
  int colour = 15;
  bool turning = false;
  float c = 1, p = 0, q = 0;
};

// The VGA-style display: graphics mode 320 x 200 x 256 colours, text mode
// 80 x 25, palette, blocks, drawing, the text grid. Time-free: the retrace
// waits live in Machine.
class Display {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;
  static constexpr int kGraphicsTextColumns = 40;
  static constexpr int kTextWindowRows = 24;  // rows 1..24 scroll; row 25 stays

  // `host`, when given, is told of each text-mode write (Host::textPrinted).
  explicit Display(Trace& trace, Host* host = nullptr);

  // Modes.
  void enterGraphicsMode();
  void enterTextMode();
  ScreenMode mode() const { return mode_; }

  // Palette (components 0..63; setPaletteEntry takes them modulo 64).
  void setPaletteEntry(int index, int red, int green, int blue);
  PaletteColour getPaletteEntry(int index) const;
  void setPaletteEntryPacked(int index, int64_t packed);
  const std::array<PaletteColour, 256>& palette() const { return palette_; }

  // Blocks.
  void captureBlock(int x1, int y1, int x2, int y2, BlockStore& store, int cell);
  void putBlock(int x, int y, const BlockStore& store, int cell, PutAction action);

  // Pixels and shapes; real coordinates round half to even (see toPoint).
  int readPixel(int x, int y) const;
  void setPixel(int x, int y, int colour);
  void drawLine(int x1, int y1, int x2, int y2, int colour);
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void floodFill(int x, int y, int paint, int border);
  static int16_t toPoint(double coordinate);  // nearest, halves to even, 16-bit

  // Text grid (rows and columns from 1): 40 x 25 cells of 8 x 8 pixels in
  // the graphics mode, 80 x 25 character cells in the text mode.
  int textColumns() const { return mode_ == ScreenMode::Graphics ? kGraphicsTextColumns : kTextColumns; }
  void setTextColour(int colour);
  int textColour() const { return textColour_; }
  void moveTextCursor(int row, int column);
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  void printText(std::string_view text);
  void printLine(std::string_view text);
  void printNumber(double number);
  void printNumberFormatted(std::string_view picture, double number);
  // A line break and a blanked cell that are not print operations (the Enter
  // and Backspace of a typed line).
  void newLine() { lineBreak(); }
  void eraseCell(int row, int column) { drawCharacter(row, column, ' '); }
  void clearScreen();
  int readTextCell(int row, int column) const;

  // The standard number form without the trailing space (" 1", "-3").
  static std::string numberText(double number);
  // The number through a picture of '#' places ("###": "  7", "%1234").
  static std::string formattedNumberText(std::string_view picture, double number);

  // What the hosts show.
  std::array<uint8_t, kWidth * kHeight>& frameBuffer() { return frameBuffer_; }
  const std::array<uint8_t, kWidth * kHeight>& frameBuffer() const { return frameBuffer_; }
  const std::array<TextCell, kTextColumns * kTextRows>& textCells() const { return textCells_; }

  // Vector-drawing pen, shared with drawVectorString.
  PenState& pen() { return pen_; }

 private:
  void resetScreenState();
  void moveGraphicsCursor(int x, int y);
  uint8_t drawingColour(int colour) const;
  void writeText(std::string_view text, bool lineBreak);
  void drawCharacter(int row, int column, uint8_t code);
  void lineBreak();
  void scrollTextWindow();
  TextCell blankCell() const;

  Trace& trace_;
  Host* host_;
  ScreenMode mode_ = ScreenMode::Text;
  std::array<uint8_t, kWidth * kHeight> frameBuffer_{};
  std::array<PaletteColour, 256> palette_{};
  std::array<TextCell, kTextColumns * kTextRows> textCells_{};
  int textColour_ = 7;
  int cursorRow_ = 1, cursorColumn_ = 1;
  PenState pen_;
};
