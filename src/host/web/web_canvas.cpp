/*
 * Turns palette indexes into canvas pixels, with one table lookup for each.
 */
#include "host/web/web_canvas.h"

void canvasPixels(const uint8_t* indexes, size_t count, const std::array<uint32_t, 256>& colours,
                  std::vector<uint32_t>& out) {
  out.resize(count);
  for (size_t i = 0; i < count; ++i) out[i] = colours[indexes[i]];
}
