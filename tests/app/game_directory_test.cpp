/*
 * Runs findGameDirectories on a throwaway tree with a start directory, an install prefix and a
 * data home, so that each test decides where a game can be found. The first tests cover the
 * choice: a named directory, the start directory, then the installed game, which writes into the
 * data directory. A table of cases then checks what is copied there from the game directory, and a
 * second start checks that a copy already there is left alone. The fixture sets XDG_DATA_HOME for
 * the whole process, so the tests rely on running one after another.
 */
#include "app/game_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {
class GameDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so different tests run in parallel processes do
    // not clear each other's tree. Removing it first drops whatever an interrupted run left.
    root = fs::temp_directory_path() /
           ("frostopia-dirs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "start");
    fs::create_directories(root / "prefix/games");
    fs::create_directories(root / "prefix/share/games/frostopia2");
    // This one-byte episode list is all there is of the installed game, and it is enough for the
    // search to accept the directory.
    std::ofstream(root / "prefix/share/games/frostopia2/episode.lst") << "x";
    // Keeps the player's real data directory out of the tests.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(root);
  }
  // Clears the message first, so that after several calls a test reads only what the last one
  // said. The last path plays the program's own directory; the installed game lies near it, under
  // prefix/share/games.
  std::optional<GameDirectories> find(const std::optional<std::string>& dir) {
    message.clear();
    return findGameDirectories(dir, root / "start", root / "prefix/games", message);
  }
  fs::path root;
  std::string message;
};

TEST_F(GameDirectoryTest, DirOptionNamesOneDirectoryForEverything) {
  fs::create_directories(root / "start/game");
  // The name is relative and is resolved from the start directory. The directory is empty, so a
  // named one is accepted without an episode list.
  auto dirs = find("game");
  ASSERT_TRUE(dirs);
  EXPECT_EQ(dirs->gameDir, root / "start/game");
  EXPECT_FALSE(dirs->writableDir);
  EXPECT_FALSE(find("missing"));
  EXPECT_NE(message.find("missing"), std::string::npos);
}

TEST_F(GameDirectoryTest, StartDirectoryWithTheGameIsUsedAsItIs) {
  // On a case-sensitive file system these are two files. The installed game from SetUp exists as
  // well, so the test also shows that the start directory is preferred to it.
  std::ofstream(root / "start/EPISODE.LST") << "x";
  std::ofstream(root / "start/episode.lst") << "x";
  auto dirs = find(std::nullopt);
  ASSERT_TRUE(dirs);
  EXPECT_EQ(dirs->gameDir, root / "start");
  EXPECT_FALSE(dirs->writableDir);
}

TEST_F(GameDirectoryTest, InstalledGameWritesIntoThePlayersDataDirectory) {
  auto dirs = find(std::nullopt);
  ASSERT_TRUE(dirs);
  // Compared in canonical form, because the temporary directory may itself be reached through a
  // symbolic link.
  EXPECT_EQ(dirs->gameDir, fs::weakly_canonical(root / "prefix/share/games/frostopia2"));
  ASSERT_TRUE(dirs->writableDir);
  EXPECT_EQ(*dirs->writableDir, root / "data/frostopia2");
  // SetUp did not make this directory, so the search must have created it.
  EXPECT_TRUE(fs::is_directory(root / "data/frostopia2"));
}

// Every byte value, the save file's size and more: the copy must keep them all.
std::vector<uint8_t> saveBytes() {
  std::vector<uint8_t> bytes;
  // 7 is odd, so the products modulo 256 run through all 256 values before they repeat: i = 36
  // gives 252, and i = 37 gives 259, stored as 3.
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
  return bytes;
}
const std::vector<uint8_t> kSound = {3, 2, 0x27, 0x10, 20, 1, 0, 0, 0, 0};
// Differs from kSound, so that a copy written over it would show.
const std::vector<uint8_t> kOwnSound = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// A game directory that the game does not write into (here the installed
// one) and what its SOUND.CFG and MIRDU.SAV become in the data directory.
struct CopyCase {
  std::string name;
  std::function<void(const fs::path& game, const fs::path& data)> prepare;
  std::map<std::string, std::vector<uint8_t>> data;  // the data directory's files afterwards
  std::string warning;                               // part of what is said; "" for nothing
};

std::vector<CopyCase> copyCases() {
  const auto put = [](const fs::path& file, const std::vector<uint8_t>& bytes) { writeFileBytes(file, bytes); };
  return {
      {"BothCopiedInAnyLetterCase",
       [&](const fs::path& game, const fs::path&) {
         // The source names are in mixed case, but the copies must be called MIRDU.SAV and
         // SOUND.CFG.
         put(game / "mirdu.sav", saveBytes());
         put(game / "Sound.Cfg", kSound);
       },
       {{"MIRDU.SAV", saveBytes()}, {"SOUND.CFG", kSound}},
       ""},
      {"NothingToCopy", [](const fs::path&, const fs::path&) {}, {}, ""},
      {"TheDataDirectorysOwnFileKept",
       [&](const fs::path& game, const fs::path& data) {
         put(game / "SOUND.CFG", kSound);
         put(game / "MIRDU.SAV", saveBytes());
         // The lower-case name must count as the same file: a SOUND.CFG added beside it would be
         // an extra entry and fail the comparison.
         put(data / "sound.cfg", kOwnSound);
       },
       {{"MIRDU.SAV", saveBytes()}, {"sound.cfg", kOwnSound}},
       ""},
      {"AnEmptySaveFileOfTheDataDirectoryKept",
       [&](const fs::path& game, const fs::path& data) {
         put(game / "MIRDU.SAV", saveBytes());
         // A file of no bytes still counts as present and must not be filled.
         put(data / "MIRDU.SAV", {});
       },
       {{"MIRDU.SAV", {}}},
       ""},
      {"AHugeSaveFileNotCopied",
       [&](const fs::path& game, const fs::path&) {
         put(game / "MIRDU.SAV", {});
         // 1 << 20 is 1048576, so the file is one byte over 1 MiB. The sound file beside it must
         // still be copied.
         fs::resize_file(game / "MIRDU.SAV", (1 << 20) + 1);
         put(game / "SOUND.CFG", kSound);
       },
       {{"SOUND.CFG", kSound}},
       "MIRDU.SAV is not copied into "},
      {"AFifoInTheDataDirectoryNotWrittenThrough",
       [&](const fs::path& game, const fs::path& data) {
         // Opening a FIFO for writing normally waits for a reader, so a copy that went ahead would
         // hang here.
         put(game / "MIRDU.SAV", saveBytes());
         ::mkfifo((data / "MIRDU.SAV").c_str(), 0644);
       },
       {},
       "it is a FIFO, not a regular file"},
  };
}

TEST_F(GameDirectoryTest, TheGameDirectorysSaveAndSoundAreCopiedIntoTheDataDirectoryItLacks) {
  const fs::path game = root / "prefix/share/games/frostopia2";
  const fs::path data = root / "data/frostopia2";
  for (const CopyCase& c : copyCases()) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case first clears what the last one left in
    // both directories. The episode list stays, or the game would no longer be found.
    for (const auto& entry : fs::directory_iterator(game)) {
      if (entry.path().filename() != "episode.lst") fs::remove(entry.path());
    }
    fs::remove_all(data);
    fs::create_directories(data);
    c.prepare(game, data);
    std::map<fs::path, std::vector<uint8_t>> gameFiles;
    for (const auto& entry : fs::directory_iterator(game)) gameFiles[entry.path()] = fileBytes(entry.path());

    testing::internal::CaptureStderr();
    const auto dirs = find(std::nullopt);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(dirs);
    ASSERT_EQ(dirs->writableDir, data);

    std::map<std::string, std::vector<uint8_t>> copied;
    for (const auto& entry : fs::directory_iterator(data)) {
      // Skips the FIFO, which would block a reader; that case therefore expects an empty map.
      if (entry.is_regular_file()) copied[entry.path().filename().string()] = fileBytes(entry.path());
    }
    EXPECT_EQ(copied, c.data);
    for (const auto& [file, bytes] : gameFiles) EXPECT_EQ(fileBytes(file), bytes) << file;  // only read
    if (c.warning.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find("warning: " + (game / "MIRDU.SAV").string() + " is not copied into " + data.string()),
                std::string::npos)
          << said;
      EXPECT_NE(said.find(c.warning), std::string::npos) << said;
    }
  }
}

// The copy is the player's from then on: a later start keeps what the game
// wrote into it, whatever the game directory holds.
TEST_F(GameDirectoryTest, ACopyIsNeverReplacedOnALaterStart) {
  const fs::path game = root / "prefix/share/games/frostopia2";
  const fs::path data = root / "data/frostopia2";
  writeFileBytes(game / "MIRDU.SAV", saveBytes());
  ASSERT_TRUE(find(std::nullopt));
  std::vector<uint8_t> played = saveBytes();
  // Changes one byte and keeps the size, so a copy made again would be noticed by its content.
  played[1] = 'I';
  writeFileBytes(data / "MIRDU.SAV", played);
  ASSERT_TRUE(find(std::nullopt));
  EXPECT_EQ(fileBytes(data / "MIRDU.SAV"), played);
}

TEST_F(GameDirectoryTest, NoGameAnywhereIsAClearMessage) {
  fs::remove_all(root / "prefix/share");
  // The search also looks outside this tree, where a real installation may turn up; that is no
  // failure.
  if (find(std::nullopt)) GTEST_SKIP() << "a game is installed on this machine";
  EXPECT_NE(message.find("--dir"), std::string::npos);
}
}  // namespace
