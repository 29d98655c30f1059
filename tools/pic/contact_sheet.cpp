/*
 * Builds one RGB image in memory and encodes it as a PNG: a grid of the pictures in two columns,
 * then a row of enlarged details. Each picture file is first laid out as a 320 x 200 screen of
 * palette indices, and drawScreen copies a rectangle of such a screen onto the sheet through a
 * palette. The hero is the exception, since its screen is recoloured before it is drawn. A file
 * that cannot be read ends the whole sheet with a ToolError.
 */
#include "contact_sheet.h"

#include <array>
#include <string>

#include "formats/png/png_file.h"
#include "game_picture.h"
#include "platform/display.h"
#include "platform/trace.h"
#include "platform/vga_palette.h"

namespace {

constexpr int kGap = 8;
// Two columns with a gap to the left, between and to the right: 640 + 24 = 664.
constexpr int kSheetWidth = 2 * 320 + 3 * kGap;

struct Sheet {
  int width, height;
  std::vector<uint8_t> rgb;
  Sheet(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 40) {}
  // Points off the sheet are dropped, so callers need not clip. Colours come in as 6-bit palette
  // levels and are widened to 8 bits here.
  void set(int x, int y, const std::array<uint8_t, 3>& level6) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    for (int k = 0; k < 3; ++k) rgb[(static_cast<size_t>(y) * width + x) * 3 + k] = eightBitLevel(level6[k]);
  }
};

// The screen as the game shows the picture: loaded at `offset`.
std::array<uint8_t, kScreenBytes> screenOf(const PictureFile& picture, int offset) {
  std::array<uint8_t, kScreenBytes> screen{};
  placePicture(picture.data, offset, screen);
  return screen;
}

// The source rectangle includes both corners, and each source pixel becomes a scale x scale block.
// The defaults copy the full screen at its own size.
void drawScreen(Sheet& sheet, int left, int top, const std::array<uint8_t, kScreenBytes>& screen, const PaletteColours& palette,
                int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 199, int scale = 1) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i)
          sheet.set(left + (x - x1) * scale + i, top + (y - y1) * scale + j, palette[screen[y * 320 + x]]);
}

// The game's empty-cell backdrop of one 20 x 20 cell.
std::array<uint8_t, 400> backdropCell() {
  VirtualTime now = 0;
  Trace trace(now);
  Display display(trace);
  display.enterGraphicsMode();
  display.fillBox(0, 0, 19, 19, 0);
  // Each row holds two end points and a colour. Some ends lie at 20 or 21, outside the cell, and
  // the loop below reads back just 0..19 in both directions.
  const int lines[8][5] = {{0, 0, 20, 10, 33}, {0, 10, 20, 20, 33}, {0, 0, 0, 20, 33},  {10, 0, 10, 20, 33},
                           {0, 1, 20, 11, 32}, {0, 11, 20, 21, 32}, {1, 0, 1, 20, 32}, {11, 0, 11, 20, 32}};
  for (const auto& l : lines) display.drawLine(l[0], l[1], l[2], l[3], l[4]);
  std::array<uint8_t, 400> cell{};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) cell[y * 20 + x] = static_cast<uint8_t>(display.readPixel(x, y));
  return cell;
}

}  // namespace

std::vector<uint8_t> contactSheetPng(const std::filesystem::path& dir) {
  struct Entry {
    const char* picture;
    const char* palette;
    int offset;
  };
  const Entry pictures[] = {{"zrvtxt.pic", "zrvtxt.pal", 0}, {"zrvjez.pic", "zrvjez.pal", 0},
                            {"MENU.PIC", "menu.pal", 0},     {"START.PIC", "start.pal", 0},
                            {"coolnuvo.pic", "coolnuvo.pal", 1}, {"MIRDU.PIC", "blocks.pal", 0},
                            {"BLOCKS.PiC", "blocks.pal", 0}, {"mdtxt.pic", "blocks.pal", 0}};
  const int pictureRows = 4;
  // Four rows of 208 after the first gap put the details at 8 + 832 = 840.
  const int detailTop = kGap + pictureRows * (200 + kGap);
  // Below detailTop there is room for three rows of tiles, 80 high plus a gap, then the label's 5
  // rows at 4x and a last gap: 840 + 264 + 20 + 8 = 1132.
  Sheet sheet(kSheetWidth, detailTop + 3 * (80 + kGap) + 5 * 4 + kGap);

  for (int i = 0; i < 8; ++i) {
    const PictureFile picture = readGamePicture(dir / pictures[i].picture);
    // Entries fill the grid row by row: i = 5 goes to column 1, row 2, with its corner at (336,
    // 424).
    drawScreen(sheet, kGap + (i % 2) * (320 + kGap), kGap + (i / 2) * (200 + kGap),
               screenOf(picture, pictures[i].offset), readGamePalette(dir / pictures[i].palette));
  }

  const PaletteColours game = readGamePalette(dir / "blocks.pal");
  // The hero as drawn by mask over the backdrop: sheet colour 0 shows entry 253, 7 the backdrop.
  std::array<uint8_t, kScreenBytes> hero = screenOf(readGamePicture(dir / "MIRDU.PIC"), 0);
  const std::array<uint8_t, 400> backdrop = backdropCell();
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 36; ++x) {
      // The pixel is changed in place, and the backdrop cell repeats every 20 pixels: a
      // see-through pixel at (25, 43) takes cell pixel (5, 3).
      uint8_t& c = hero[y * 320 + x];
      c = c == 0 ? 253 : c == 7 ? backdrop[(y % 20) * 20 + x % 20] : c;
    }
  drawScreen(sheet, kGap, detailTop, hero, game, 0, 0, 35, 56, 4);

  const std::array<uint8_t, kScreenBytes> tiles = screenOf(readGamePicture(dir / "BLOCKS.PiC"), 0);
  const int tilesLeft = kGap + 36 * 4 + kGap;
  // Tiles lie side by side in the top 20 rows of their picture and are set out five to a row. Code
  // 7 is read from x 140..159 and drawn in column 2, row 1.
  for (int code = 0; code < 15; ++code)
    drawScreen(sheet, tilesLeft + (code % 5) * (80 + kGap), detailTop + (code / 5) * (80 + kGap), tiles, game,
               code * 20, 0, code * 20 + 19, 19, 4);
  drawScreen(sheet, tilesLeft, detailTop + 3 * (80 + kGap),
             screenOf(readGamePicture(dir / "mdtxt.pic"), 0), game, 0, 0, 25, 4, 4);
  return encoded(encodeRgbPng(sheet.width, sheet.height, sheet.rgb));
}
