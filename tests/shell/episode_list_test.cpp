/*
 * Writes small episode lists to a temporary directory and checks what readEpisodeList makes of
 * them: padded or cut fields, the limit on pairs, and the errors for lists that are incomplete or
 * absent.
 */
#include "shell/episode_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/game_error.h"

namespace {

namespace fs = std::filesystem;

// files_ is built from dir_, so dir_ must be declared first. Both exist before the constructor
// body creates the directory.
class EpisodeListTest : public ::testing::Test {
 protected:
  EpisodeListTest() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~EpisodeListTest() override { fs::remove_all(dir_); }

  std::vector<Episode> read(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(dir_ / "EPISODE.LST", std::ios::binary) << text;
    return readEpisodeList(files_);
  }

  fs::path dir_ = fs::temp_directory_path() / ("frostopia2-episodes-" + std::to_string(::getpid()));
  Files files_{dir_};
};

// Titles come out at 16 characters and files at 12, filled with spaces or cut. Leading spaces go,
// quotes protect commas, and the last line needs no line end.
TEST_F(EpisodeListTest, ReadsPairsAsTheyStand) {
  struct Case {
    std::string text;
    std::vector<Episode> expected;
  };
  const std::vector<Case> cases = {
      {"Frozen Bay\r\nbay.lev\r\n", {{"Frozen Bay      ", "bay.lev     "}}},
      {"Frozen Bay,bay.lev\r\nIce Caves, caves.lev\r\n",
       {{"Frozen Bay      ", "bay.lev     "}, {"Ice Caves       ", "caves.lev   "}}},
      {"\"Snow, Wind\",\"a b.lev\"\r\n", {{"Snow, Wind      ", "a b.lev     "}}},
      {"A title longer than sixteen\r\nlongername123456.lev\r\n",
       {{"A title longer t", "longername12"}}},
      {"   Padded\r\n   pad.lev", {{"Padded          ", "pad.lev     "}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Episode> episodes = read(c.text);
    ASSERT_EQ(episodes.size(), c.expected.size());
    for (size_t i = 0; i < episodes.size(); ++i) {
      EXPECT_EQ(episodes[i].title, c.expected[i].title);
      EXPECT_EQ(episodes[i].levelFile, c.expected[i].levelFile);
    }
  }
}

TEST_F(EpisodeListTest, ReadsAtMost33Pairs) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "Episode " + std::to_string(i) + ",e" + std::to_string(i) + ".lev\r\n";
  // An unpaired title is an error when it is reached, so getting 33 pairs back shows that reading
  // stops before it.
  text += "a title without its file\r\n";
  const std::vector<Episode> episodes = read(text);
  ASSERT_EQ(episodes.size(), 33u);
  EXPECT_EQ(episodes.back().title, "Episode 33      ");
}

TEST_F(EpisodeListTest, FailsWithTheFileNumbers) {
  struct Case {
    const char* text;  // nullptr: no list at all
    int error;
  };
  for (const Case& c : {Case{"Lonely title\r\n", error::kInputPastEnd},
                        Case{"One,one.lev\r\nTwo\r\n", error::kInputPastEnd},
                        Case{nullptr, error::kFileNotFound}}) {
    SCOPED_TRACE(c.text ? c.text : "missing");
    // The cases share one directory; without this the nullptr case would find the list of the case
    // before.
    fs::remove(dir_ / "EPISODE.LST");
    try {
      if (c.text) {
        read(c.text);
      } else {
        readEpisodeList(files_);
      }
      // Reached only when nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.number, c.error);
    }
  }
}

}  // namespace
