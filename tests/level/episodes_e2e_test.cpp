#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_bytes.h"
#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

struct Episode {
  std::string title;
  std::string stem;  // of the level file and the play script
};

void PrintTo(const Episode& episode, std::ostream* os) { *os << episode.title; }

// Each shipped episode played from the main menu to its goal by one
// committed play script: the episode is picked in the selection, every level
// is greeted in turn and the last one ends at the goal.
class LevelEpisodeTest : public ::testing::TestWithParam<Episode> {};

TEST_P(LevelEpisodeTest, PlayScriptFinishesTheEpisodeFromTheMenu) {
  const Episode& episode = GetParam();
  std::ifstream in(fs::path(FROSTOPIA_SOURCE_DIR) / "tests/level/plays" / (episode.stem + "-episode.play"));
  ASSERT_TRUE(in) << episode.stem;
  std::stringstream script;
  script << in.rdbuf();

  const fs::path dir = freshGameDir("episode-" + episode.stem);
  const GameRun run = runGame(dir, script.str(), 1200);
  fs::remove_all(dir);

  EXPECT_EQ(run.status, 0);
  bool shown = false;
  for (const std::string& text : run.printed()) shown = shown || text.rfind(episode.title, 0) == 0;
  EXPECT_TRUE(shown) << "the selection shows no " << episode.title;

  // A level is ten lines ended by CR LF.
  const std::string levels = fileText(fs::path(FROSTOPIA_GAME_DIR) / (episode.stem + ".lev"));
  const auto lines = static_cast<int>(std::count(levels.begin(), levels.end(), '\n'));
  std::vector<std::string> expected;
  for (int n = 1; n <= lines / 10; ++n) expected.push_back(" " + std::to_string(n) + " ");

  std::vector<std::string> greetings;
  const std::vector<std::string> printed = run.printed();
  for (size_t i = 0; i + 1 < printed.size(); ++i) {
    if (printed[i] == "Welcome to level") greetings.push_back(printed[i + 1]);
  }
  EXPECT_EQ(greetings, expected);

  const std::vector<std::string> games = run.events("game");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(traceField(games[1], "cause"), "\"goal\"");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelEpisodeTest,
                         ::testing::Values(Episode{"First Frost", "firstfr"}, Episode{"Glacier Run", "glacier"},
                                           Episode{"Ice Fortress", "fortress"}, Episode{"Crystal Caves", "caverns"},
                                           Episode{"Aurora Peaks", "peaks"}),
                         [](const ::testing::TestParamInfo<Episode>& info) { return info.param.stem; });

}  // namespace
