#pragma once

#include <array>
#include <cstdint>

#include "platform/single.h"

// An enemy slot: state 0 free, -1 just recorded, others the game loop's.
struct EnemySlot {
  Single x, y, vx, vy, state;
  bool operator==(const EnemySlot&) const = default;
};

// A beam slot: ends 1 upper, 2 lower, 3 both, 0 free.
struct BeamSlot {
  int16_t x = 0, top = 0, bottom = 0, ends = 0;
  bool operator==(const BeamSlot&) const = default;
};

// Slots are numbered from 1: slot(i) is index i - 1.
struct EnemyTable {
  std::array<EnemySlot, 10> slots{};
  EnemySlot& slot(int i) { return slots.at(i - 1); }
  bool operator==(const EnemyTable&) const = default;
};
struct ObjectTable {
  std::array<BeamSlot, 10> slots{};
  BeamSlot& slot(int i) { return slots.at(i - 1); }
  bool operator==(const ObjectTable&) const = default;
};
