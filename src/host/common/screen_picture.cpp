/*
 * Builds the picture a host shows for one refresh and decides whether it differs from the last one
 * shown. The result only points at its pixels and colours: in the text mode at the caller's
 * `textPixels`, which must therefore outlive it unchanged. A ShownScreen holds copies instead, so
 * it can still be compared after the display has moved on.
 */
#include "host/common/screen_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"
#include "platform/screen_image.h"
#include "platform/vga_palette.h"

namespace {
constexpr int64_t kBlinkRefreshes = 16;

// Blinking text (colours 16 to 31) in its dark half: the cell shows only its
// background colour.
void hideBlinkingText(const Display& display, std::vector<uint8_t>& pixels) {
  constexpr int kWidth = Display::kTextColumns * 8;
  const auto& cells = display.textCells();
  for (int row = 0; row < Display::kTextRows; ++row) {
    for (int column = 0; column < Display::kTextColumns; ++column) {
      const TextCell& cell = cells[row * Display::kTextColumns + column];
      if (!(cell.attribute & 0x80)) continue;
      // The top bit only means blinking, so it is masked off: attribute 0xCE gives 0xCE >> 4 = 12,
      // and 12 & 7 = background 4.
      const uint8_t paper = (cell.attribute >> 4) & 7;
      uint8_t* out = pixels.data() + static_cast<size_t>(row) * 16 * kWidth + column * 8;
      for (int y = 0; y < 16; ++y, out += kWidth) std::fill(out, out + 8, paper);
    }
  }
}
}  // namespace

// Refreshes 0 to 15 divide to 0 and are lit, 16 to 31 divide to 1 and are dark, and 32 is lit
// again.
bool blinkLitAt(VirtualTime at) { return refreshAt(at) / kBlinkRefreshes % 2 == 0; }

RefreshPicture refreshPicture(const Machine& machine, VirtualTime at, std::vector<uint8_t>& textPixels) {
  const Display& display = machine.display;
  if (display.mode() == ScreenMode::Graphics) {
    return {Display::kWidth, Display::kHeight, machine.frameToShow(at).data(),
            display.palette().data(), display.palette().size()};
  }
  renderTextScreen(display, textPixels);
  // Must follow the rendering: it paints over cells in the buffer and does not size it.
  if (!blinkLitAt(at)) hideBlinkingText(display, textPixels);
  return {Display::kTextColumns * 8, Display::kTextRows * 16, textPixels.data(),
          vgaTextColours().data(), vgaTextColours().size()};
}

bool ShownScreen::sameAs(const Display& d,
                         const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
                         bool lit) const {
  if (d.mode() != mode) return false;
  if (mode == ScreenMode::Graphics) return f == frame && d.palette() == palette;
  return lit == blinkLit && std::memcmp(d.textCells().data(), cells.data(), sizeof cells) == 0;
}

void ShownScreen::take(const Display& d,
                       const std::array<uint8_t, Display::kWidth * Display::kHeight>& f,
                       bool lit) {
  // Only the current mode's data is copied. The other mode's stays stale, which is harmless
  // because sameAs compares the modes first.
  mode = d.mode();
  blinkLit = lit;
  if (mode == ScreenMode::Graphics) {
    frame = f;
    palette = d.palette();
  } else {
    std::memcpy(cells.data(), d.textCells().data(), sizeof cells);
  }
}
