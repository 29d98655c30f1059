#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "settings_form.h"
#include "formats/sound_choice.h"

// Asks on the terminal until the answer is one of the choices; nothing when
// the input ends first. The third choice goes through the player's settings
// (askSettingsInTerminal, then saved) and asks again.
std::optional<SoundChoice> askInTerminal(std::istream& in, std::ostream& out, SettingsForm& form);

// Asks for each setting in turn, an empty answer keeping the value shown;
// false when the input ends first.
bool askSettingsInTerminal(std::istream& in, std::ostream& out, SettingsForm& form);
