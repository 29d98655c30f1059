#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "sound_choice.h"

// Asks on the terminal until the answer is one of the choices; nothing when
// the input ends first.
std::optional<SoundChoice> askInTerminal(std::istream& in, std::ostream& out);
