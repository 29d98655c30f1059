#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/sound_choice.h"

// The 10 bytes of SOUND.CFG for a choice: byte 1 the game's sound mode (3 the
// speaker, 1 no sound), bytes 2 to 6 this program's device settings.
std::array<uint8_t, 10> soundConfigBytes(SoundChoice choice);

// Writes SOUND.CFG into `dir` (over a file of that name in any letter case).
// Returns an empty string, or what went wrong.
std::string writeSoundConfig(const std::filesystem::path& dir, SoundChoice choice);
