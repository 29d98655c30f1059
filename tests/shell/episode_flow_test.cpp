// The episode selection and the way out of the game, on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "shell/shell_script.h"

namespace {

// Script time in seconds at which the menu takes keys after the intro was skipped at 0.1. The
// later times build on it, so the selection is ready at 6.5.
constexpr double kMenuReady = 2.0;
// The episode list is up this long after Enter on the menu's first item.
constexpr double kSelectionReady = kMenuReady + 4.5;

// Builds title and file on separate lines. The two-digit numbers keep every title at ten
// characters, so a search adds six spaces to reach the sixteen that are printed. A test that uses
// the list writes none of the level files, so choosing an entry ends in an error.
std::string numberedList(int pairs) {
  std::string list;
  for (int i = 1; i <= pairs; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    list += "Episode " + n + "\r\nmissing" + n + ".lev\r\n";
  }
  return list;
}

// Skips the intro and picks the menu's first item.
ShellScript& intoSelection(ShellScript& game) {
  return game.at(0.1, "tap Esc").at(kMenuReady, "tap Enter");
}

// Row of each print at column 23 with the given text.
std::vector<int> titleRows(const GameRun& run, const std::string& text) {
  // A title may be printed more than once, so rows can repeat. The trace keeps its texts in
  // quotes, and the wanted text must include its padding.
  std::vector<int> rows;
  for (const auto& line : run.events("print")) {
    if (traceNumber(line, "col") == 23 && traceField(line, "text") == "\"" + text + "\"")
      rows.push_back(static_cast<int>(traceNumber(line, "row")));
  }
  return rows;
}

int countOf(const std::vector<int>& tones, int hz) {
  return static_cast<int>(std::count(tones.begin(), tones.end(), hz));
}

// Only nine of the twelve entries can be reached. Up on the first and the typed P do nothing,
// eight of the ten Downs move from entry 1 to entry 9, and the last two are ignored. Enter follows
// at 9.0 and the key for the error stop at 12.0.
TEST(EpisodeSelection, ShowsNineOfALongListAndMovesWithinThem) {
  ShellScript game("episodes-long");
  game.writeFile("episode.lst", numberedList(12));
  intoSelection(game);
  double t = kSelectionReady;
  game.at(t, "tap Up");  // on the first entry: no move
  game.at(t += 0.2, "tap P");  // a typed capital moves nothing here
  for (int i = 0; i < 10; ++i) game.at(t += 0.2, "tap Down");
  game.shot(t + 0.1);
  game.at(t += 0.3, "tap Enter");
  game.at(t + 3, "tap Space");  // the error stop's key
  const GameRun run = game.run(120);

  for (int i = 1; i <= 9; ++i) {
    const std::vector<int> rows = titleRows(run, "Episode 0" + std::to_string(i) + "      ");
    ASSERT_FALSE(rows.empty()) << i;
    // Entry i stands on row 14 + i, rows 15 to 23. Comparing sets allows repeated prints but no
    // second row, which rules out scrolling.
    EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), std::set<int>{14 + i});
  }
  for (const char* hidden : {"Episode 10      ", "Episode 11      ", "Episode 12      "})
    EXPECT_TRUE(titleRows(run, hidden).empty()) << hidden;

  // Eight moves down with their three tones; Enter's four tones.
  const std::vector<SoundEvent> sounds = soundsOf(run, kSelectionReady - 0.5);
  const std::vector<int> tones = tonesOf(sounds);
  EXPECT_EQ(countOf(tones, 1500), 8);
  EXPECT_EQ(countOf(tones, 2000), 1);
  for (const SoundEvent& s : sounds) {
    if (s.hz == 1500) {
      EXPECT_EQ(s.ticks, 3);
    } else if (s.hz == 2000) {
      EXPECT_EQ(s.ticks, 13);
    }
  }
  // The ninth entry's file is the one the game looked for.
  ASSERT_EQ(run.events("error").size(), 1u);
  EXPECT_EQ(traceNumber(run.events("error")[0], "number"), 53);
  // The error comes after the choice, so the game has already reported itself once. A list that
  // fails leaves no such event.
  EXPECT_EQ(run.events("game").size(), 1u);
}

// Esc at 6.7 leads back to the menu, where the keys start again at 8.5. Two Downs a second apart
// reach the third item, and Enter on it ends the program with status 0.
TEST(EpisodeSelection, EscGoesBackToTheMenuAndQuittingShowsTheCredits) {
  ShellScript game("episodes-esc");
  intoSelection(game);
  const std::string heading = game.shot(kSelectionReady).string();
  game.at(kSelectionReady + 0.2, "tap Esc");
  const double menuAgain = kSelectionReady + 2;
  game.at(menuAgain, "tap Down").at(menuAgain + 1, "tap Down").at(menuAgain + 2, "tap Enter");
  game.shot(menuAgain + 4);
  const GameRun run = game.run(120);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.events("game").empty());

  // The window closes at 8.5, before the menu moves add tones of their own, so exactly the three
  // tones of Esc remain.
  const std::vector<int> tones = tonesOf(soundsOf(run, kSelectionReady, menuAgain));
  EXPECT_EQ(tones, (std::vector<int>{50, 100, 200}));

  // The credits, in their colours, in the text mode.
  EXPECT_EQ(traceField(run.events("mode").back(), "mode"), "\"text\"");
  const auto printed = run.printed();
  const auto thanks = std::find(printed.begin(), printed.end(), "!!! THANX FOR PLAYING Frostopia 2 !!!");
  ASSERT_NE(thanks, printed.end());
  const std::vector<std::string> credits(thanks, printed.end());
  // Proves that nothing is printed after the credits. It also guards the step back by 13 below,
  // which needs that many print events.
  ASSERT_EQ(credits.size(), 13u);
  EXPECT_EQ(credits[3], "********************************");
  EXPECT_EQ(credits[10], "Read OTHERS.TXT for more info about other Kelvastro games!!!");
  std::vector<int> colours;
  const auto prints = run.events("print");
  for (auto it = prints.end() - 13; it != prints.end(); ++it)
    colours.push_back(static_cast<int>(traceNumber(*it, "colour")));
  EXPECT_EQ(colours, (std::vector<int>{7, 7, 12, 7, 14, 14, 14, 14, 14, 14, 29, 29, 29}));
  EXPECT_EQ(traceNumber(run.events("exit").back(), "status"), 0);
}

// Two lists name a file outside the game's directory, by a parent path and by an absolute one, and
// give error 64. The third has a title with no file and gives 62. In each case Space leaves the
// error stop and the program ends with status 1.
TEST(EpisodeSelection, EndsInTheListFailures) {
  struct Case {
    const char* name;
    std::string list;
    int error;
  };
  // Each case gets a script of its own, named after the case, so no list carries over to the next
  // one.
  for (const Case& c : {Case{"leaves-the-directory", "Outside\r\n../outside.lev\r\n", 64},
                        Case{"absolute-path", "Root\r\n/etc/passwd\r\n", 64},
                        Case{"title-without-file", "Lonely\r\n", 62}}) {
    SCOPED_TRACE(c.name);
    ShellScript game(std::string("episodes-") + c.name);
    game.writeFile("episode.lst", c.list);
    intoSelection(game);
    game.at(kSelectionReady, "tap Enter");
    game.at(kSelectionReady + 3, "tap Space");
    const GameRun run = game.run(60);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.events("error").size(), 1u);
    EXPECT_EQ(traceNumber(run.events("error")[0], "number"), c.error);
    EXPECT_TRUE(run.events("game").empty()) << "no game starts";
  }
}

// Uses the other list form, with title and file on one line. The quotes keep the comma inside the
// second title, which is then padded from 11 to 16 characters. The quit at 10.5 ends the running
// game with status 0, and the last frame must still be on level 1.
TEST(EpisodeSelection, EnterStartsANewGameOfTheChosenEpisode) {
  ShellScript game("episodes-play");
  game.writeFile("episode.lst", "First,default.LEV\r\n\"Second, too\",default.LEV\r\n");
  intoSelection(game);
  game.at(kSelectionReady, "tap Down");
  game.at(kSelectionReady + 0.3, "tap Enter");
  game.at(kSelectionReady + 4, "quit");
  const GameRun run = game.run(60);
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.events("game").empty());
  EXPECT_EQ(traceField(run.events("game")[0], "what"), "\"enter\"");
  EXPECT_FALSE(titleRows(run, "Second, too     ").empty());
  const auto frames = run.events("frame");
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(traceNumber(frames.back(), "levelNumber"), 1);
}

}  // namespace
