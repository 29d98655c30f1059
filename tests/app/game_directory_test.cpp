#include "app/game_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
class GameDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("frostopia-dirs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "start");
    fs::create_directories(root / "prefix/games");
    fs::create_directories(root / "prefix/share/games/frostopia2");
    std::ofstream(root / "prefix/share/games/frostopia2/episode.lst") << "x";
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(root);
  }
  std::optional<GameDirectories> find(const std::optional<std::string>& dir) {
    message.clear();
    return findGameDirectories(dir, root / "start", root / "prefix/games", message);
  }
  fs::path root;
  std::string message;
};

TEST_F(GameDirectoryTest, DirOptionNamesOneDirectoryForEverything) {
  fs::create_directories(root / "start/game");
  auto dirs = find("game");
  ASSERT_TRUE(dirs);
  EXPECT_EQ(dirs->gameDir, root / "start/game");
  EXPECT_FALSE(dirs->writableDir);
  EXPECT_FALSE(find("missing"));
  EXPECT_NE(message.find("missing"), std::string::npos);
}

TEST_F(GameDirectoryTest, StartDirectoryWithTheGameIsUsedAsItIs) {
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
  EXPECT_EQ(dirs->gameDir, fs::weakly_canonical(root / "prefix/share/games/frostopia2"));
  ASSERT_TRUE(dirs->writableDir);
  EXPECT_EQ(*dirs->writableDir, root / "data/frostopia2");
  EXPECT_TRUE(fs::is_directory(root / "data/frostopia2"));
}

TEST_F(GameDirectoryTest, NoGameAnywhereIsAClearMessage) {
  fs::remove_all(root / "prefix/share");
  if (find(std::nullopt)) GTEST_SKIP() << "a game is installed on this machine";
  EXPECT_NE(message.find("--dir"), std::string::npos);
}
}  // namespace
