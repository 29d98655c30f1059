/*
 * Takes a snapshot of the display as palette indexes plus an 8-bit colour table. Graphics mode
 * copies the frame buffer and converts the current palette; text mode draws each cell from its
 * glyph and attribute, and pairs the result with the fixed text colours. The image owns its
 * copies, so later display changes do not reach it.
 */
#include "platform/screen_image.h"

#include "platform/font.h"
#include "platform/vga_palette.h"

namespace {
constexpr int kTextWidth = Display::kTextColumns * 8;
constexpr int kTextHeight = Display::kTextRows * 16;

template <size_t N>
std::vector<std::array<uint8_t, 3>> eightBit(const std::array<PaletteColour, N>& colours) {
  std::vector<std::array<uint8_t, 3>> out;
  out.reserve(N);
  for (const PaletteColour& c : colours) {
    out.push_back({eightBitLevel(c.red), eightBitLevel(c.green), eightBitLevel(c.blue)});
  }
  return out;
}
}  // namespace

void renderTextScreen(const Display& display, std::vector<uint8_t>& pixels) {
  pixels.resize(static_cast<size_t>(kTextWidth) * kTextHeight);
  const auto& cells = display.textCells();
  for (int row = 0; row < Display::kTextRows; ++row) {
    for (int column = 0; column < Display::kTextColumns; ++column) {
      const TextCell& cell = cells[row * Display::kTextColumns + column];
      const Glyph& glyph = glyphOf(cell.character);
      // Attribute 0x1E gives ink 14 on paper 1; bit 7 is masked off, so paper stays within 0..7.
      const uint8_t ink = cell.attribute & 15, paper = (cell.attribute >> 4) & 7;
      uint8_t* out = pixels.data() + static_cast<size_t>(row) * 16 * kTextWidth + column * 8;
      for (int y = 0; y < 16; ++y, out += kTextWidth) {
        // Halving y draws each of the 8 glyph rows twice to fill 16 lines; the top bit is the
        // leftmost pixel.
        const uint8_t bits = glyph[y / 2];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}

ScreenImage screenImage(const Display& display) {
  ScreenImage image;
  if (display.mode() == ScreenMode::Graphics) {
    image.width = Display::kWidth;
    image.height = Display::kHeight;
    image.pixels.assign(display.frameBuffer().begin(), display.frameBuffer().end());
    image.palette = eightBit(display.palette());
  } else {
    image.width = kTextWidth;
    image.height = kTextHeight;
    renderTextScreen(display, image.pixels);
    image.palette = eightBit(vgaTextColours());
  }
  return image;
}
