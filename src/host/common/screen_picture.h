#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/virtual_time.h"

class Machine;

// What a host that shows the screen shows at the refresh that starts at
// `at`: width x height palette indexes and the 6-bit colours they index. In
// the graphics mode the frame of that refresh (Machine::frameToShow) through
// the palette; in the text mode the cells, blinking ones dark in the dark
// half of the blink, through the 16 text colours.
struct RefreshPicture {
  int width = 0;
  int height = 0;
  const uint8_t* pixels = nullptr;
  const PaletteColour* colours = nullptr;
  size_t colourCount = 0;
};

// `textPixels` holds the text mode's picture.
RefreshPicture refreshPicture(const Machine& machine, VirtualTime at, std::vector<uint8_t>& textPixels);

// Blinking text: lit for 16 refreshes, dark for 16.
bool blinkLitAt(VirtualTime at);

// What was shown last, to skip refreshes that would show the same.
struct ShownScreen {
  ScreenMode mode = ScreenMode::Text;
  std::array<uint8_t, Display::kWidth * Display::kHeight> frame{};
  std::array<PaletteColour, 256> palette{};
  std::array<TextCell, Display::kTextColumns * Display::kTextRows> cells{};
  bool blinkLit = true;

  bool sameAs(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
              bool lit) const;
  void take(const Display& d, const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
            bool lit);
};
