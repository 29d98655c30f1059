/*
 * Builds, reads and writes the sound record. A choice becomes a mode number, soundConfigRecord
 * lays it out with the device settings, and writeSoundConfig puts the bytes on disk; reading takes
 * back the mode alone.
 */
#include "formats/sound_config_file.h"

#include "formats/atomic_file.h"
#include "platform/files.h"

namespace {

constexpr uint8_t kSpeakerMode = 3;
constexpr uint8_t kSilentMode = 1;
// The speaker's settings: port code 2 (220h), volume 100.00 % (16 bits, high
// byte first), fade-in 0.20 ms, one channel.
constexpr uint8_t kPortCode = 2;
constexpr uint16_t kVolumeHundredths = 10000;
constexpr uint8_t kFadeHundredths = 20;
constexpr uint8_t kChannels = 1;

}  // namespace

uint8_t soundModeOf(SoundChoice choice) {
  return choice == SoundChoice::Speaker ? kSpeakerMode : kSilentMode;
}

SoundConfigRecord soundConfigRecord(uint8_t mode) {
  SoundConfigRecord bytes{};
  bytes[0] = mode;
  // Other modes keep the zeros that the braces above put into the record.
  if (mode != kSpeakerMode) return bytes;
  bytes[1] = kPortCode;
  // 10000 is 0x2710, so the two bytes are 0x27 and then 0x10.
  bytes[2] = static_cast<uint8_t>(kVolumeHundredths >> 8);
  bytes[3] = static_cast<uint8_t>(kVolumeHundredths & 0xFF);
  bytes[4] = kFadeHundredths;
  bytes[5] = kChannels;
  return bytes;
}

int recordSoundMode(std::span<const uint8_t> bytes) { return bytes.empty() ? 0 : bytes[0]; }

int readSoundMode(const Files& files) {
  const RandomAccessFile file = files.openReadWrite(kSoundConfigName);
  return recordSoundMode(file.readAt(0, SoundConfigRecord().size()));
}

std::string writeSoundConfig(const std::filesystem::path& dir, uint8_t mode) {
  // An existing file keeps its own spelling, so no second one differing only in letter case
  // appears beside it.
  const std::filesystem::path path =
      Files(dir).find(kSoundConfigName).value_or(dir / kSoundConfigName);
  return writeFileAtomically(path, soundConfigRecord(mode));
}
