#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "formats/sound_choice.h"

class Files;

// SOUND.CFG: a record of 10 bytes. Byte 1 is the game's sound mode (3 the
// speaker, 1 no sound, 0 while the set-up program has not run); bytes 2 to 6
// are the set-up program's device settings for the speaker.
inline constexpr std::string_view kSoundConfigName = "SOUND.CFG";
using SoundConfigRecord = std::array<uint8_t, 10>;

// The sound mode of a choice.
uint8_t soundModeOf(SoundChoice choice);

// The record for a sound mode: the speaker's with its device settings, any
// other the mode alone.
SoundConfigRecord soundConfigRecord(uint8_t mode);

// The sound mode that a file's bytes hold; 0 when they hold none.
int recordSoundMode(std::span<const uint8_t> bytes);

// The sound mode of the game directory's SOUND.CFG; 0 when it is unset. A
// missing file is created empty, so that the set-up program finds where it
// goes.
int readSoundMode(const Files& files);

// Writes SOUND.CFG into `dir` (over a file of that name in any letter case)
// through the atomic write. Returns an empty string, or what went wrong.
std::string writeSoundConfig(const std::filesystem::path& dir, uint8_t mode);
