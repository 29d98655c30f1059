/*
 * Compares two pictures row by row, skipping equal rows and widening the bounds with each
 * differing one.
 */
#include "host/common/changed_area.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

PictureArea changedArea(const uint32_t* before, const uint32_t* after, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
  int top = height, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* a = before + static_cast<size_t>(y) * width;
    const uint32_t* b = after + static_cast<size_t>(y) * width;
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // Neither scan needs a bounds check: memcmp found a difference in this row, so both stop at
    // it.
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    int last = width - 1;
    while (a[last] == b[last]) --last;
    right = std::max(right, last);
  }
  if (bottom < 0) return {};
  // Both edges are inclusive, hence the + 1.
  return {left, top, right - left + 1, bottom - top + 1};
}
