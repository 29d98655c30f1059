/*
 * Lets callers draw and capture blocks at coordinates that may lie partly or wholly off the
 * screen, by cutting the work to the visible part before it reaches the display. Blocks carry a
 * 4-byte header with width in bits and height, then one byte per pixel, row by row.
 */
#include "game/screen_cut.h"

#include <algorithm>

#include "platform/numeric.h"

namespace {

struct BlockSize {
  int width;
  int height;
};

BlockSize blockSize(const BlockStore& store, int cell) {
  const auto& bytes = store.bytes();
  const size_t at = static_cast<size_t>(cell) * store.cellBytes();
  // Both header numbers are low byte first; a width of 160 bits means 20 pixels.
  const int widthBits = bytes.at(at) | (bytes.at(at + 1) << 8);
  const int height = bytes.at(at + 2) | (bytes.at(at + 3) << 8);
  return {widthBits / 8, height};
}

}  // namespace

int pixel(double coordinate) { return toInt16(coordinate); }

// Corners are moved onto the screen, so the stored block may be smaller than asked for and must be
// put back at the cut corner, not at the original one.
void captureBlockCut(Display& display, double x1, double y1, double x2, double y2,
                     BlockStore& store, int cell) {
  const auto cut = [](double v, int size) { return std::clamp(pixel(v), 0, size - 1); };
  display.captureBlock(cut(x1, Display::kWidth), cut(y1, Display::kHeight),
                       cut(x2, Display::kWidth), cut(y2, Display::kHeight), store, cell);
}

bool blockFits(double x, double y, const BlockStore& store, int cell) {
  const BlockSize size = blockSize(store, cell);
  const int left = pixel(x), top = pixel(y);
  return left >= 0 && top >= 0 && left + size.width <= Display::kWidth &&
         top + size.height <= Display::kHeight;
}

void putBlockCut(Display& display, double x, double y, const BlockStore& store, int cell,
                 PutAction action) {
  const int left = pixel(x), top = pixel(y);
  const BlockSize size = blockSize(store, cell);
  // The part of the block that lands on the screen: skipped columns and rows
  // at the left and top, shortened at the right and bottom.
  const int skipX = std::max(0, -left), skipY = std::max(0, -top);
  // A block 20 wide at left -5 has skipX 5 and keeps 15 columns, drawn from x 0.
  const int width = std::min(size.width, Display::kWidth - left) - skipX;
  const int height = std::min(size.height, Display::kHeight - top) - skipY;
  if (width == size.width && height == size.height) {
    display.putBlock(left, top, store, cell, action);
    return;
  }
  // Nothing of the block is visible; leaving here also keeps negative sizes out of the allocation
  // below.
  if (width <= 0 || height <= 0) return;
  // Rounds up to whole 4-byte cells: 15 by 3 pixels need 49 bytes and get 13 cells, 52 bytes.
  BlockStore part((4 + width * height + 3) / 4, 4);
  auto& out = part.bytes();
  out[0] = static_cast<uint8_t>((width * 8) & 0xFF);
  out[1] = static_cast<uint8_t>((width * 8) >> 8);
  out[2] = static_cast<uint8_t>(height & 0xFF);
  out[3] = static_cast<uint8_t>(height >> 8);
  const size_t from = static_cast<size_t>(cell) * store.cellBytes() + 4;
  for (int row = 0; row < height; ++row) {
    // Source rows are a full block width apart, while the copied rows are packed at the cut width.
    const size_t rowStart = from + static_cast<size_t>(row + skipY) * size.width + skipX;
    std::copy_n(store.bytes().begin() + static_cast<long>(rowStart), width,
                out.begin() + 4 + static_cast<long>(row) * width);
  }
  display.putBlock(left + skipX, top + skipY, part, 0, action);
}

// The clamp comes before the conversion to a pixel, so even huge coordinates are brought near the
// screen first.
void fillBoxAnywhere(Display& display, double x1, double y1, double x2, double y2, int colour) {
  // Beyond one pixel off the screen every coordinate draws the same.
  const auto near = [](double v, int size) { return pixel(std::clamp(v, -2.0, size + 1.0)); };
  display.fillBox(near(x1, Display::kWidth), near(y1, Display::kHeight), near(x2, Display::kWidth),
                  near(y2, Display::kHeight), colour);
}
