#pragma once

#include <functional>

#include "platform/game_error.h"

// The number of the game error that `call` raises, or 0 when it raises none.
inline int errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const GameError& e) {
    return e.number;
  }
  return 0;
}
