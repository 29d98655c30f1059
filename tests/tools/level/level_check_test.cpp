/*
 * The tests run the level and episode list checkers over small fixture files, most of them with
 * one trap, and compare the findings with tables. A table row names a fixture and the findings due
 * for it, and expectFindings compares them one by one, in order. The files shipped with the game
 * must give no findings at all. Level findings are placed by level, column and row, those of an
 * episode list by episode, column and line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "episode_check.h"
#include "level_check.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// A finding as a case expects it: its place, severity and a piece of its text.
struct Expected {
  // A place of 0 means the finding names none: a finding on the line ends of a whole file has 0
  // for level, column and row.
  int level;
  int column;
  int row;
  Severity severity;
  std::string says;
};

std::string described(const std::vector<LevelFinding>& findings) {
  std::string text;
  for (const LevelFinding& f : findings) text += findingText(f) + "\n";
  return text;
}

void expectFindings(const std::vector<LevelFinding>& found, const std::vector<Expected>& expected,
                    bool episode = false) {
  // Different counts end the comparison here, before found[i] could be read past its end, and the
  // failure prints the findings there were.
  ASSERT_EQ(found.size(), expected.size()) << described(found);
  for (size_t i = 0; i < expected.size(); ++i) {
    const LevelFinding& f = found[i];
    const Expected& e = expected[i];
    // `episode` swaps the two fields that differ between the kinds of finding; column, severity
    // and text are compared alike for both.
    EXPECT_EQ(episode ? f.episode : f.level, e.level) << findingText(f);
    EXPECT_EQ(f.column, e.column) << findingText(f);
    EXPECT_EQ(episode ? f.line : f.row, e.row) << findingText(f);
    EXPECT_EQ(f.severity, e.severity) << findingText(f);
    // A piece of the message is enough, so its wording can change around that piece without
    // breaking the table.
    EXPECT_NE(f.message.find(e.says), std::string::npos) << findingText(f);
  }
}

struct LevelCase {
  std::string fixture;  // in fixtures/level_check
  std::vector<Expected> findings;
};

constexpr Severity kError = Severity::Error;
constexpr Severity kNote = Severity::Note;

// Findings must stand here in the order the checker gives them, as undrawn_beam.lev shows with its
// two in column 15, row 3 before row 8. A new trap needs a fixture and a row here; the test below
// loops over the table.
const std::vector<LevelCase> kLevelCases = {
    {"good.lev", {}},
    // One finding for the line ends, not one a line.
    {"lf_ends.lev", {{0, 0, 0, kError, "end in LF alone"}}},
    {"short_line.lev", {{1, 0, 3, kNote, "line has 100 characters, not 646: the game fills"}}},
    {"comma.lev", {{1, 5, 3, kError, "a comma"}}},
    {"unknown_character.lev", {{1, 10, 4, kError, "character 65 is no cell"}}},
    {"partial_level.lev", {{2, 0, 1, kError, "the last 5 lines are no whole level"}}},
    {"unpaired_emitter.lev", {{1, 105, 3, kError, "upper beam emitter without a lower one"}}},
    {"goal_in_floor.lev", {{1, 600, 9, kError, "never touches this goal: it lies in the floor"}}},
    {"goal_in_row_10.lev", {{1, 600, 10, kError, "never touches this goal: row 10"}}},
    {"no_goal.lev", {{1, 0, 0, kError, "the last level has no goal"}}},
    {"level_after_goal.lev", {{2, 0, 0, kError, "never played: the game ends at the goal of level 1"}}},
    {"no_start_floor.lev", {{1, 1, 0, kError, "no floor under the start"}}},
    {"deadly_in_floor.lev", {{1, 200, 9, kNote, "this deadly tile never kills"}}},
    {"save_point_in_floor.lev", {{1, 200, 9, kNote, "this save point never opens"}}},
    {"undrawn_wall.lev", {{1, 16, 8, kError, "a wall in column 16, which the game never draws"}}},
    {"undrawn_enemy.lev", {{1, 16, 4, kError, "the enemy, which never appears"}}},
    {"undrawn_beam.lev",
     {{1, 15, 3, kError, "the beam, which never kills"}, {1, 15, 8, kError, "the beam, which never kills"}}},
    {"first_screen_beam.lev", {{1, 6, 2, kNote, "kills two columns right of where it shows (column 8)"}}},
    {"beam_at_screen_flip.lev", {{1, 30, 2, kNote, "kills only before the screen flips at column 29"}}},
    {"eleven_enemies.lev", {{1, 30, 2, kNote, "the 11th enemy of columns 17 to 30"}}},
};

TEST(LevelCheck, FindsEachTrapOnItsFixture) {
  for (const LevelCase& c : kLevelCases) {
    SCOPED_TRACE(c.fixture);
    const auto bytes = fileBytes(fs::path(FROSTOPIA_FIXTURES) / "level_check" / c.fixture);
    // Without bytes the fixture would be judged on nothing. A failure here ends the whole test, so
    // the fixtures after it are not run.
    ASSERT_FALSE(bytes.empty());
    const std::vector<LevelFinding> found = checkLevelFile(c.fixture, bytes);
    expectFindings(found, c.findings);
    // The finding carries the file name given to the call, not the path the bytes were read from.
    for (const LevelFinding& f : found) EXPECT_EQ(f.file, c.fixture);
  }
}

TEST(LevelCheck, ShortLinesAloneLeaveTheFileWithoutErrors) {
  const auto bytes = fileBytes(fs::path(FROSTOPIA_FIXTURES) / "level_check/short_line.lev");
  // A short line gives a note, and notes do not count for holdsError; line ends of LF alone are an
  // error.
  EXPECT_FALSE(holdsError(checkLevelFile("short_line.lev", bytes)));
  EXPECT_TRUE(holdsError(checkLevelFile("lf_ends.lev", fileBytes(fs::path(FROSTOPIA_FIXTURES) /
                                                                  "level_check/lf_ends.lev"))));
}

TEST(LevelCheck, FindingTextNamesFilePlaceAndSeverity) {
  // The severity is left unset and comes out as an error, so that is the default. The file's line,
  // 18, is not printed when level, column and row give the place.
  LevelFinding f;
  f.file = "a.lev";
  f.line = 18;
  f.level = 2;
  f.column = 15;
  f.row = 8;
  f.message = "say what to do";
  EXPECT_EQ(findingText(f), "a.lev: level 2, column 15, row 8: error: say what to do");
  LevelFinding g;
  g.file = "episode.lst";
  g.line = 3;
  // With an episode set, the place is the line and the episode instead; the column, left unset, is
  // not printed.
  g.episode = 2;
  g.severity = Severity::Note;
  g.message = "m";
  EXPECT_EQ(findingText(g), "episode.lst: line 3, episode 2: note: m");
}

// Every shipped file, and the episode list that names them, is clean.
TEST(LevelCheck, ShippedFilesAreClean) {
  const fs::path game(FROSTOPIA_GAME_DIR);
  // Comparing the text rather than the count shows the findings themselves on failure. Notes fail
  // this test as well as errors.
  EXPECT_EQ(described(checkEpisodeList(game, fileBytes(game / "episode.lst"))), "");
  EXPECT_EQ(described(checkLevelFile("default.LEV", fileBytes(game / "default.LEV"))), "");
}

struct EpisodeCase {
  std::string fixture;  // in fixtures/episode_check, played as episode.lst
  std::vector<Expected> findings;  // level is the episode, row the line
};

const std::vector<EpisodeCase> kEpisodeCases = {
    {"good.lst", {}},
    {"lf_ends.lst", {{0, 0, 0, kError, "end in LF alone: the game ends a line only at CR, so it reads the whole "
                                       "list as one title and stops with error 62"}}},
    {"title_without_file.lst", {{2, 0, 3, kError, "no file line after it: the game stops with error 62"}}},
    {"long_title.lst", {{1, 17, 1, kNote, "the selection shows the first 16, \"A Title Too Long\""}}},
    {"long_name.lst",
     {{1, 13, 2, kError, "the game keeps 12 and looks for \"goodlevelfil\""},
      {1, 0, 2, kError, "\"goodlevelfil\" is not in"}}},
    {"missing_file.lst", {{1, 0, 2, kError, "stops with error 53 when the episode starts"}}},
    {"outside_name.lst", {{1, 0, 2, kError, "stops with error 64"}}},
    {"comma.lst", {{1, 4, 1, kError, "a comma ends the title"}}},
    {"ten_episodes.lst", {{10, 0, 19, kError, "episode 10 can never be chosen"}}},
};

TEST(EpisodeCheck, FindsEachTrapOnItsFixture) {
  const fs::path fixtures = fs::path(FROSTOPIA_FIXTURES) / "episode_check";
  // The process id in the name keeps two test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("frostopia2-episode-check-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const char* level : {"good.lev", "wall.lev"}) {
    // Overwriting lets the copy succeed over files left under the same name by an earlier run.
    fs::copy_file(fixtures / level, dir / level, fs::copy_options::overwrite_existing);
  }
  for (const EpisodeCase& c : kEpisodeCases) {
    SCOPED_TRACE(c.fixture);
    const auto bytes = fileBytes(fixtures / c.fixture);
    ASSERT_FALSE(bytes.empty());
    // The list is passed as bytes; the directory serves to look up the level files it names.
    expectFindings(checkEpisodeList(dir, bytes), c.findings, true);
  }
  fs::remove_all(dir);
}

// The level files an episode names are checked too, their findings named by
// the level file.
TEST(EpisodeCheck, ChecksTheLevelFilesItNames) {
  const fs::path fixtures = fs::path(FROSTOPIA_FIXTURES) / "episode_check";
  const std::vector<LevelFinding> found =
      checkEpisodeList(fixtures, fileBytes(fixtures / "level_with_trap.lst"));
  ASSERT_EQ(found.size(), 1u) << described(found);
  // The place is that in the level file: the wall in column 16, row 8, not the line of the list
  // that names it.
  EXPECT_EQ(found[0].file, "wall.lev");
  EXPECT_EQ(found[0].level, 1);
  EXPECT_EQ(found[0].column, 16);
  EXPECT_EQ(found[0].row, 8);
}

TEST(EpisodeCheck, KnowsTheListByItsNameInAnyCase) {
  // The directory in front does not matter, and neither does the case, but the ending does:
  // episode.lev is a level file.
  EXPECT_TRUE(isEpisodeList("dir/episode.lst"));
  EXPECT_TRUE(isEpisodeList("EPISODE.LST"));
  EXPECT_FALSE(isEpisodeList("episode.lev"));
}

}  // namespace
