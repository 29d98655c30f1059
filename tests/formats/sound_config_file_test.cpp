#include "formats/sound_config_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

TEST(SoundConfigFile, EachModeHasItsRecord) {
  const struct {
    uint8_t mode;
    SoundConfigRecord bytes;
  } cases[] = {
      {soundModeOf(SoundChoice::Speaker), {3, 2, 39, 16, 20, 1, 0, 0, 0, 0}},
      {soundModeOf(SoundChoice::Silent), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, {}},
      {200, {200, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // a mode the page's sound= may ask for
  };
  for (const auto& c : cases) EXPECT_EQ(soundConfigRecord(c.mode), c.bytes) << int{c.mode};
}

// The set-up program writes over the empty file that the game made, in the
// letter case it has, and the game then reads the mode from it.
TEST(SoundConfigFile, TheGameReadsWhatTheSetUpWrites) {
  const fs::path dir = fs::temp_directory_path() / ("frostopia2-sound-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Files files(dir);
  writeFileBytes(dir / "sound.cfg", {});
  EXPECT_EQ(readSoundMode(files), 0);
  ASSERT_EQ(writeSoundConfig(dir, soundModeOf(SoundChoice::Silent)), "");
  EXPECT_EQ(readSoundMode(files), 1);
  ASSERT_EQ(writeSoundConfig(dir, soundModeOf(SoundChoice::Speaker)), "");
  EXPECT_EQ(readSoundMode(files), 3);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"sound.cfg"});
  fs::remove_all(dir);
}

TEST(SoundConfigFile, AMissingFileIsUnsetAndMadeForTheSetUp) {
  const fs::path dir = fs::temp_directory_path() / ("frostopia2-nosound-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(readSoundMode(Files(dir)), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "SOUND.CFG"));
  EXPECT_EQ(fs::file_size(dir / "SOUND.CFG"), 0u);
  fs::remove_all(dir);
}

}  // namespace
