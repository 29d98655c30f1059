#pragma once

#include "platform/single.h"

// The six values that make a running game: passed by reference between the
// main flow, the game loop and the save and load screens, in this order.
struct GameState {
  Single playerX;       // hero's box, left edge (screen pixels)
  Single playerY;       // hero's box, top edge; may be negative
  Single scrollColumn;  // level column just right of the view
  Single speedX;        // pixels per frame
  Single speedY;        // pixels per frame, positive downward
  Single levelNumber;   // 1-based level in the level file; 0 = none loaded

  // The state a new game starts from.
  static GameState newGame() { return GameState{280, -100, 647, 0, 0, 0}; }

  bool operator==(const GameState&) const = default;
};
