/*
 * Enlarges two printed words by reading their pixels back from the screen. Each of the 56 x 16
 * source pixels becomes a group two wide and four high, blended with its neighbours to the right
 * and below. The groups go straight into the store's bytes, behind the header that the capture put
 * there.
 */
#include "shell/episode_heading.h"

#include "platform/display.h"
#include "platform/numeric.h"

namespace {

constexpr int kWidth = 112, kHeight = 64;
constexpr int kHeaderBytes = 4;

// Mean of two levels to the nearest whole number, halves to even.
int mean(int a, int b) { return static_cast<int>(toWhole((a + b) / 2.0, -1024, 1024)); }

}  // namespace

void buildEpisodeHeading(Display& display, BlockStore& store) {
  display.setTextColour(1);
  display.clearScreen();
  // Taken before the words are printed, so the store gets its header and a blank image to write
  // over.
  display.captureBlock(0, 0, kWidth - 1, kHeight - 1, store, 0);
  display.printLine("SELECT");
  display.printLine("EPISODE");
  auto& image = store.bytes();
  auto put = [&](int x, int y, int colour) {
    // The shift of SELECT by 8 puts source columns from 52 on at 112 or more; without this test
    // they would wrap into the next row.
    if (x < kWidth) image[kHeaderBytes + y * kWidth + x] = static_cast<uint8_t>(colour);
  };
  for (int y = 0; y <= 15; ++y) {
    for (int x = 0; x <= 55; ++x) {
      const int right = display.readPixel(x + 1, y);
      const int below = display.readPixel(x, y + 1);
      const int belowRight = display.readPixel(x + 1, y + 1);
      // A lit pixel counts 2. With an unlit neighbour the mean is 1; with a lit one it is 1.5,
      // which rounds to the even 2.
      const int a = 2 * display.readPixel(x, y);
      const int b = mean(right, a);
      const int c = mean(below, a);
      const int d = mean(belowRight, a);
      const int e = mean(below, c);
      const int f = mean(belowRight, c);
      const int g = mean(below, e);
      const int h = mean(belowRight, e);
      // SELECT is centred over EPISODE.
      const int left = y < 8 ? 2 * x + 8 : 2 * x;
      const int top = 4 * y;
      const int group[4][2] = {{a, b}, {c, d}, {e, f}, {g, h}};
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) put(left + column, top + row, group[row][column]);
    }
  }
}
