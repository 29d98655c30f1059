/*
 * Plays the whole game headless from timed key scripts and checks what saving, loading and the
 * cheat codes leave in the trace and in MIRDU.SAV. A test sets up a SavesDir, seeds slots with
 * writeSlot where it needs them, passes a script to runGame and then reads the result. Searches
 * through the trace are chained: indexOf starts at the index the previous search found, so the
 * order of events is checked as well as their presence. A search that finds nothing gives
 * trace.size(), which the tests use both to demand an event and to rule one out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "support/file_flags.h"
#include "formats/save_file.h"
#include "support/file_bytes.h"
#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

// A game directory whose only episode, with the fixture, is "savept.lev": a
// floor with a save point in columns 12 and 13.
struct SavesDir : ScopedGameDir {
  explicit SavesDir(const std::string& name, bool withFixture = true)
      : ScopedGameDir(name, withFixture ? "saves" : "") {}
  // Reads the file afresh on each call, so a copy taken before a run can be compared with the
  // bytes after it.
  std::vector<uint8_t> saveFile() const { return fileBytes(path / "MIRDU.SAV"); }
};

// Esc skips the intro, Enter on "new game", Enter on the only episode.
const std::string kNewGame = "0.5 tap Esc\n8 tap Enter\n14 tap Enter\n";

// Takes the half-open range from `from` up to `to`. A failed indexOf passed as `from` equals the
// trace size and gives an empty list, which the callers catch before they use front() or back().
std::vector<std::string> framesOf(const GameRun& run, size_t from, size_t to) {
  std::vector<std::string> frames;
  for (size_t i = from; i < to && i < run.trace.size(); ++i) {
    // The field is compared as raw JSON text, so the quotes are part of the value.
    if (traceField(run.trace[i], "ev") == "\"frame\"") frames.push_back(run.trace[i]);
  }
  return frames;
}

// The save screen opens by itself when the player touches the save point. Enter at 21 starts the
// name entry on slot 1 and Enter at 27 writes it; Esc at 34 then leaves the game, so that the
// second game can come from the file alone.
TEST(SavesEndToEnd, ASavedGameLoadsBackThroughTheMainMenu) {
  const SavesDir dir("saves-roundtrip");
  const GameRun run = runGame(dir.path, kNewGame +
                                            "19.5 shot save.png\n"
                                            "21 tap Enter\n24 type Ice\n"
                                            "25.8 shot name.png\n"
                                            "27 tap Enter\n"
                                            "34 tap Esc\n"                 // back to the menu
                                            "40 tap Down\n42 tap Enter\n"  // load game
                                            "44.5 shot load.png\n"
                                            "46 tap Enter\n"
                                            "60 quit\n");
  EXPECT_EQ(run.status, 0);
  const size_t firstGame = run.indexOf("game", "\"enter\"");
  const size_t saveScreen = run.indexOf("print", "\"SAVE GAME\"", firstGame);
  const size_t loadScreen = run.indexOf("print", "\"LOAD GAME\"", saveScreen);
  const size_t secondGame = run.indexOf("game", "\"enter\"", loadScreen);
  ASSERT_LT(secondGame, run.trace.size());
  // The search runs to the end of the trace, so it also covers the loaded game.
  EXPECT_EQ(run.indexOf("print", "\"SAVE GAME\"", saveScreen + 1), run.trace.size());  // once

  // The slot holds the state of the frame that touched the save point.
  const Files files(dir.path);
  // Names are stored padded to ten characters and level file names to twelve, hence the trailing
  // spaces here and below.
  EXPECT_EQ(readSlotNames(files)[0], "Ice       ");
  const SavedGame saved = readSlot(files, 1);
  EXPECT_EQ(saved.levelFileName, "savept.lev  ");
  const auto before = framesOf(run, firstGame, saveScreen);
  ASSERT_FALSE(before.empty());
  // traceNumber gives a double while the state holds single precision; narrowing first makes an
  // exact comparison possible.
  EXPECT_EQ(float(traceNumber(before.back(), "playerX")), saved.state.playerX.bits());
  EXPECT_EQ(float(traceNumber(before.back(), "playerY")), saved.state.playerY.bits());
  EXPECT_EQ(saved.state.scrollColumn.bits(), 17.0f);
  EXPECT_EQ(saved.state.levelNumber.bits(), 1.0f);
  // Slot 1 starts at byte 1 and its record is 46 bytes long, so a file holding just that slot ends
  // after 47 bytes.
  EXPECT_EQ(dir.saveFile().size(), 47u);

  // The loaded game starts in the saved view, from the saved place.
  const auto after = framesOf(run, secondGame, run.trace.size());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(traceNumber(after.front(), "n"), 1);
  EXPECT_EQ(traceNumber(after.front(), "scrollColumn"), 17);
  EXPECT_EQ(traceNumber(after.front(), "levelNumber"), 1);
  // The position gets a margin, 2 across and 0.5 down, while the scroll column and level above
  // must match exactly.
  EXPECT_NEAR(traceNumber(after.front(), "playerX"), double(saved.state.playerX), 2.0);
  EXPECT_NEAR(traceNumber(after.front(), "playerY"), double(saved.state.playerY), 0.5);
  // Loaded at the save point, it does not open the save screen again at once.
  EXPECT_EQ(run.indexOf("print", "\"SAVE GAME\"", secondGame), run.trace.size());
}

// The tones (non-zero "hz") queued from trace line `from` on.
std::vector<int> tonesFrom(const GameRun& run, size_t from) {
  std::vector<int> hz;
  for (size_t i = from; i < run.trace.size(); ++i) {
    if (traceField(run.trace[i], "ev") != "\"sound\"") continue;
    if (const int f = static_cast<int>(traceNumber(run.trace[i], "hz")); f != 0) hz.push_back(f);
  }
  return hz;
}

// Enter is tapped on four slots, and each must be refused for a reason of its own: a marker name,
// a slot without a record, a wrong scroll column and a level name with a path in it.
TEST(SavesEndToEnd, TheLoadScreenRefusesSlotsItCannotLoad) {
  const SavesDir dir("saves-refuse");
  const Files files(dir.path);
  writeSlot(files, 1, "\xC4 \xC4 \xC4 \xC4 \xC4", GameState{100, 83, 17, 1, 0, 1}, "savept.lev");
  // slot 2 never written
  writeSlot(files, 3, "Damaged", GameState{100, 83, 18, 1, 0, 1}, "savept.lev");
  // The state repeats slot 1's; what differs is the level name, which points outside the game
  // directory.
  writeSlot(files, 4, "Away", GameState{100, 83, 17, 1, 0, 1}, "../savept.lev");
  const std::vector<uint8_t> before = dir.saveFile();
  const fs::path shot = dir.path / "refused.png";
  const GameRun run = runGame(dir.path,
                              "0.5 tap Esc\n8 tap Down\n10 tap Enter\n"
                              "14 tap Enter\n16 tap Down\n18 tap Enter\n"
                              "20 tap Down\n22 tap Enter\n24 tap Down\n26 tap Enter\n"
                              "27 shot " +
                                  shot.filename().string() +
                                  "\n"
                                  "32 tap Esc\n40 quit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.saveFile(), before);
  EXPECT_TRUE(run.events("game").empty());
  const size_t opened = run.indexOf("print", "\"LOAD GAME\"");
  ASSERT_LT(opened, run.trace.size());
  const std::vector<int> tones = tonesFrom(run, opened);
  // The three tones of one refusal, looked for below at every position in the tone list.
  const std::vector<int> refused = {100, 40, 50};
  int refusals = 0;
  // Adding 3 on the left keeps the unsigned arithmetic from wrapping when fewer than three tones
  // were played.
  for (size_t i = 0; i + 3 <= tones.size(); ++i)
    refusals += std::equal(refused.begin(), refused.end(), tones.begin() + i);
  EXPECT_EQ(refusals, 4);
  EXPECT_EQ(run.indexOf("sound", "\"hz\":250", opened), run.trace.size());  // nothing accepted
}

// Typing mojoon toggles the cheats, in either letter case for the codes that follow. QXKEEP is
// typed twice, once enabled and once after the second mojoon has disabled them, and the expected
// list holds a single "SAVE GAME", so the second attempt must do nothing.
TEST(SavesEndToEnd, CheatCodesInTheShippedEpisode) {
  const SavesDir dir("saves-cheats", false);
  const GameRun run = runGame(dir.path, kNewGame +
                                            "17 type mojoon\n"
                                            "18 type qxgoto\n18.6 type 3\n18.8 tap Enter\n"
                                            "21 type QXKEEP\n23 tap Esc\n"
                                            "27 type mojoon\n28 type QXKEEP\n"
                                            "31 tap Esc\n36 quit\n");
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> seen;
  for (const std::string& text : run.printed()) {
    if (text.find("MOJOON") != std::string::npos || text == "SAVE GAME" ||
        text == "Level number? " || text == " 3 ") {
      seen.push_back(text);
    }
  }
  EXPECT_EQ(seen, std::vector<std::string>({" MOJOON ENABLED          ", "Level number? ", " 3 ",
                                            "SAVE GAME", " MOJOON DISABLED         "}));
  const auto games = run.events("game");
  // Entering and leaving make the two events. Esc at 23 closes the save screen without ending the
  // game; Esc at 31 ends it.
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(traceField(games[1], "cause"), "\"esc\"");
}

// A fractional level must survive the warp, the file and the loading checks. 2.5 has an exact
// binary form, so it can be compared without a margin. The two Enters at 23 and 24 save without
// typing a name.
TEST(SavesEndToEnd, AGameSavedAfterAnOddLevelWarpLoadsBack) {
  const SavesDir dir("saves-odd-level", false);
  const GameRun run = runGame(dir.path, kNewGame +
                                            "17 type mojoon\n"
                                            "18 type qxgoto\n18.6 type 2.5\n18.9 tap Enter\n"
                                            "21 type QXKEEP\n23 tap Enter\n24 tap Enter\n"
                                            "27 tap Esc\n"
                                            "34 tap Down\n36 tap Enter\n40 tap Enter\n"
                                            "46 quit\n");
  EXPECT_EQ(run.status, 0);
  const SavedGame saved = readSlot(Files(dir.path), 1);
  EXPECT_EQ(saved.state.levelNumber.bits(), 2.5f);
  const size_t loadScreen = run.indexOf("print", "\"LOAD GAME\"");
  const size_t loadedGame = run.indexOf("game", "\"enter\"", loadScreen);
  ASSERT_LT(loadedGame, run.trace.size()) << "the slot was refused";
  const auto frames = framesOf(run, loadedGame, run.trace.size());
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(traceNumber(frames.front(), "levelNumber"), 2.5);
}

// Up on slot 1 is silent, and Esc during the name entry drops the typed XY. Ten Downs follow but
// nine moves sound: nine lead from slot 1 to Cancel, and the tenth finds the end of the list.
TEST(SavesEndToEnd, EscapesAndTheEndsOfTheListLeaveTheFileAlone) {
  const SavesDir dir("saves-escapes");
  writeSlot(Files(dir.path), 1, "Kept", GameState{100, 83, 17, 1, 0, 1}, "savept.lev");
  const std::vector<uint8_t> before = dir.saveFile();
  std::string script = kNewGame + "21 tap Up\n22 tap Enter\n24 type XY\n26 tap Esc\n";
  for (int i = 0; i < 10; ++i)
    script += std::to_string(28 + i) + " tap Down\n";  // the last on Cancel
  script += "40 tap Esc\n60 quit\n";
  const GameRun run = runGame(dir.path, script);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.saveFile(), before);
  const size_t opened = run.indexOf("print", "\"SAVE GAME\"");
  ASSERT_LT(opened, run.trace.size());
  // In order: the screen opening, the name entry starting, two typed letters and the old name
  // coming back.
  std::vector<int> expected = {1000, 2000, 4000, 8000, 700,  1000, 1400, 4000,
                               2000, 1000, 4000, 2000, 1000, 2500, 1000, 250};
  for (int i = 0; i < 9; ++i) expected.insert(expected.end(), {1500, 1000, 500});
  expected.insert(expected.end(), {50, 100, 200});
  std::vector<int> tones = tonesFrom(run, opened);
  // Play goes on after the screen closes and may add tones, so the list is cut to the expected
  // length. A list that is too short stays short and fails the comparison.
  tones.resize(std::min(tones.size(), expected.size()));
  EXPECT_EQ(tones, expected);
  EXPECT_LT(run.indexOf("print", "\"Kept      \"", opened),
            run.trace.size());  // the old name back
  // Play went on after the screen closed.
  EXPECT_LT(run.indexOf("frame", "\"n\":300,", opened), run.trace.size());
}

// Down and Enter choose loading, which has nothing to write, yet a protected file must end the run
// with status 1 and a single error event, number 70.
TEST(SavesEndToEnd, AWriteProtectedSaveFileEndsInTheErrorStop) {
  const SavesDir dir("saves-protected");
  writeSlot(Files(dir.path), 1, "Kept", GameState{100, 83, 17, 1, 0, 1}, "savept.lev");
  const std::vector<uint8_t> before = dir.saveFile();
  if (!writeProtect(dir.path / "MIRDU.SAV")) GTEST_SKIP() << "cannot write-protect a file here";
  const GameRun run =
      runGame(dir.path, "0.5 tap Esc\n8 tap Down\n10 tap Enter\n14 tap Enter\n20 quit\n");
  // Protection is lifted before the checks, because a failed ASSERT returns at once and would
  // leave the file protected.
  unprotect(dir.path / "MIRDU.SAV");
  EXPECT_EQ(run.status, 1);
  const auto errors = run.events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(traceNumber(errors[0], "number"), 70);
  EXPECT_EQ(dir.saveFile(), before);
}

}  // namespace
