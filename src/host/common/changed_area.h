#pragma once

#include <cstdint>

// A rectangle of a picture, in pixels; empty when its width is 0.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest rectangle that holds every pixel in which two pictures of
// width x height differ.
PictureArea changedArea(const uint32_t* before, const uint32_t* after, int width, int height);
