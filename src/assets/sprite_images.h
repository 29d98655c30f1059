#pragma once

#include <vector>

#include "platform/display.h"

// The images cut from the sprite sheets at start-up, unchanged afterwards.
struct SpriteImages {
  BlockStore heroImages{3017, 4};   // cells 0, 1000, 2000, 3000
  BlockStore heroMasks{3017, 4};
  std::vector<BlockStore> tileImages = std::vector<BlockStore>(15, BlockStore(101, 4));  // by tile code
  BlockStore statusLabel{51, 4};
};
