#pragma once

#include <optional>

#include "settings_form.h"
#include "formats/sound_choice.h"

// Asks in a small window of its own: two choices, the arrow keys to move,
// Enter (or a click) to take one. Nothing when the window cannot open or is
// closed (or Esc is pressed) without a choice. A third choice opens the
// player's settings in the same window; Enter there saves them.
std::optional<SoundChoice> askInWindow(SettingsForm& form);

// Only the player's settings: Up/Down to choose one, Left/Right to change it,
// Enter to take the values (true), Esc or closing the window to leave them.
bool askSettingsInWindow(SettingsForm& form);
