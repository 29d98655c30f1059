#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/play_script.h"
#include "platform/virtual_time.h"

// What a player does for one frame of play: the key the frame's scan-code read
// sees held (Up for one frame is a tap), or none.
enum class Move : uint8_t { Right, Nothing, Left, Up };

// A key going down or up at a moment of the run.
struct KeyEvent {
  VirtualTime time = 0;
  bool press = true;
  std::string key;  // play-script name
};

// The key events, at the start `at` of a frame, that make the frame see
// `move`, given the scan code the keyboard holds. At most one arrow is down.
std::vector<KeyEvent> eventsForMove(Move move, uint8_t scanCode, VirtualTime at);

// Esc pressed and let go at `at` (closing a save screen): the arrow of `held`
// is let go first, so the frame sees no arrow afterwards.
std::vector<KeyEvent> escapeEvents(Move held, VirtualTime at);

// Enter pressed and let go at `at` (closing the victory picture).
std::vector<KeyEvent> enterEvents(VirtualTime at);

std::vector<ScriptEvent> scriptEvents(const std::vector<KeyEvent>& events);
std::string scriptLine(const KeyEvent& event);  // "12.345678901 press Right"
