#include "formats/sound_config_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/letter_case.h"

namespace {

constexpr const char* kFileName = "SOUND.CFG";

constexpr uint8_t kSpeakerMode = 3;
constexpr uint8_t kSilentMode = 1;
// The speaker's settings: port code 2 (220h), volume 100.00 % (16 bits, high
// byte first), fade-in 0.20 ms, one channel.
constexpr uint8_t kPortCode = 2;
constexpr uint16_t kVolumeHundredths = 10000;
constexpr uint8_t kFadeHundredths = 20;
constexpr uint8_t kChannels = 1;

// The file the game will read: an existing SOUND.CFG in any letter case.
std::filesystem::path configPath(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (sameLetters(entry.path().filename().string(), kFileName)) return entry.path();
  }
  return dir / kFileName;
}

}  // namespace

std::array<uint8_t, 10> soundConfigBytes(SoundChoice choice) {
  std::array<uint8_t, 10> bytes{};
  if (choice == SoundChoice::Silent) {
    bytes[0] = kSilentMode;
    return bytes;
  }
  bytes[0] = kSpeakerMode;
  bytes[1] = kPortCode;
  bytes[2] = static_cast<uint8_t>(kVolumeHundredths >> 8);
  bytes[3] = static_cast<uint8_t>(kVolumeHundredths & 0xFF);
  bytes[4] = kFadeHundredths;
  bytes[5] = kChannels;
  return bytes;
}

std::string writeSoundConfig(const std::filesystem::path& dir, SoundChoice choice) {
  const auto path = configPath(dir);
  const auto bytes = soundConfigBytes(choice);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (out) out.close();
  if (!out) return "cannot write " + path.string() + ": " + std::strerror(errno);
  return {};
}
