#pragma once

#include <string_view>

// How a frame left the game loop: None while play goes on.
enum class GameEnd { None, Esc, Fall, Deadly, Enemy, Beam, Goal };

// The cause as the trace names it.
std::string_view gameEndCause(GameEnd end);
