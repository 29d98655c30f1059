/*
 * Lays the hero, tile and label images out on sheets that share the blocks palette. Tiles may name
 * the colour "pattern", which backdropColour fills from a cell drawn by the game's own Display, so
 * they match its background.
 */
#include "sheets.h"

#include <array>
#include <stdexcept>

#include "platform/display.h"
#include "platform/trace.h"

int backdropColour(int x, int y) {
  // The cell is drawn once, on the first call; later calls only look it up.
  static const std::array<uint8_t, 400> cell = [] {
    VirtualTime now = 0;
    Trace trace(now);
    Display display(trace);
    display.enterGraphicsMode();
    // The game's empty cell at (0, 0): a fill and eight lines.
    display.fillBox(0, 0, 19, 19, 0);
    // Lines may end outside the cell, as only 0 to 19 is read back. The 32 lines come last and win
    // at crossings.
    display.drawLine(0, 0, 20, 10, 33);
    display.drawLine(0, 10, 20, 20, 33);
    display.drawLine(0, 0, 0, 20, 33);
    display.drawLine(10, 0, 10, 20, 33);
    display.drawLine(0, 1, 20, 11, 32);
    display.drawLine(0, 11, 20, 21, 32);
    display.drawLine(1, 0, 1, 20, 32);
    display.drawLine(11, 0, 11, 20, 32);
    std::array<uint8_t, 400> pixels{};
    for (int j = 0; j < 20; ++j)
      for (int i = 0; i < 20; ++i) pixels[j * 20 + i] = static_cast<uint8_t>(display.readPixel(i, j));
    return pixels;
  }();
  // Needs x and y of 0 or more; (45, 23) reads entry 3 * 20 + 5 = 65.
  return cell[(y % 20) * 20 + x % 20];
}

Picture heroSheet(const ArtSources& art) {
  Picture sheet;
  sheet.palette = art.palette("blocks");
  sheet.screen.fill(7);
  stampImage(sheet.screen, findImage(art.hero, "mirdu"), 0, 0, 1);
  return sheet;
}

Picture tileSheet(const ArtSources& art) {
  Picture sheet;
  sheet.palette = art.palette("blocks");
  for (int code = 0; code < 15; ++code)
    stampImage(sheet.screen, findImage(art.tiles, "tile" + std::to_string(code)), 20 * code, 0, 1,
               [](const std::string& name, int x, int y) {
                 // Tiles sit at multiples of 20, the pattern's period, so it runs on unbroken from
                 // tile to tile.
                 if (name != "pattern") throw std::runtime_error("tiles: unknown colour " + name);
                 return backdropColour(x, y);
               });
  return sheet;
}

Picture labelSheet(const ArtSources& art) {
  Picture sheet;
  sheet.palette = art.palette("blocks");
  stampImage(sheet.screen, findImage(art.label, "label"), 0, 0, 1);
  return sheet;
}
