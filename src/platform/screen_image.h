#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display.h"

// What the display shows, as an indexed picture with 8-bit colours: the
// graphics mode as 320 x 200 through the current palette; the text mode as
// 640 x 400 (8 x 16 pixels a cell, each glyph row twice) through the 16 text
// colours, blinking cells shown lit, no cursor.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                  // width x height palette indexes
  std::vector<std::array<uint8_t, 3>> palette;  // red, green, blue 0..255
};

ScreenImage screenImage(const Display& display);

// The text mode's 640 x 400 picture of palette indexes 0..15.
void renderTextScreen(const Display& display, std::vector<uint8_t>& pixels);
