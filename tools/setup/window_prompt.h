#pragma once

#include <optional>

#include "sound_choice.h"

// Asks in a small window of its own: two choices, the arrow keys to move,
// Enter (or a click) to take one. Nothing when the window cannot open or is
// closed (or Esc is pressed) without a choice.
std::optional<SoundChoice> askInWindow();
