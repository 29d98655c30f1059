/*
 * Runs the save and load screens directly on a test machine, without the menu or a level around
 * them. A test gives ScreenRig a timed key script, seeds slots with writeSlot if needed, and calls
 * the screen inside run(). It then checks the picture, palette and save file, and calls finish()
 * to turn the trace into a GameRun for the tones and printed texts. The helpers cut that trace
 * down to tone lists, colours and texts at one screen position, which are compared with the cue
 * lists below.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "formats/game_state.h"
#include "platform/game_error.h"
#include "platform/play_script.h"
#include "shell/load_screen.h"
#include "formats/save_file.h"
#include "shell/save_screen.h"
#include "game/program.h"
#include "support/file_bytes.h"
#include "support/game_run.h"
#include "support/test_host.h"
#include "support/trace_into.h"
#include "shell/shell_screens.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One screen on a test machine in graphics mode, fed by a play script, with
// its trace read back at the end.
class ScreenRig {
 public:
  ScreenRig(const std::string& name, const std::string& script, int soundMode = 3) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() /
           ("frostopia-screens-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since several tests depend on
    // there being no save file at the start.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The palettes differ by their seed, so a test can tell from one entry which of them is in
    // use.
    writePalette("blocks.pal", 1);
    writePalette("menu.pal", 2);
    machine_ = std::make_unique<Machine>(host_, dir_);
    machine_->trace.open(traceInto(dir_ / "trace.jsonl"));
    program_ = std::make_unique<Program>(*machine_, shellScreens());
    program_->soundMode = soundMode;
    machine_->display.enterGraphicsMode();
    // A busy backdrop, so that putting the screen back is visible.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) machine_->display.setPixel(x, y, (x / 8 + y / 5) % 40 + 100);
    // The added quit ends a screen that is still open at 60 seconds, so a script that fails to
    // close it makes run() return false instead of hanging the test.
    machine_->setScript(parsePlayScript(script + "\n60 quit\n", dir_));
  }
  ~ScreenRig() { fs::remove_all(dir_); }

  Program& program() { return *program_; }
  Machine& machine() { return *machine_; }
  fs::path saveFile() const { return dir_ / "MIRDU.SAV"; }
  const fs::path& dir() const { return dir_; }

  // Runs a screen; false when the script ran out before it closed.
  bool run(const std::function<void()>& screen) {
    try {
      screen();
    } catch (const ProgramExit&) {
      return false;
    }
    return true;
  }

  // Ends the machine and gives its trace.
  GameRun finish() {
    // The program was built on the machine and so goes first. Afterwards program() and machine()
    // have no object to refer to; checks on the display or the program must come before this call.
    // The files stay until the rig itself is destroyed.
    program_.reset();
    machine_.reset();
    GameRun run;
    std::ifstream in(dir_ / "trace.jsonl");
    for (std::string line; std::getline(in, line);) run.trace.push_back(line);
    return run;
  }

  // The :: is needed because this method hides the free function of the same name.
  Bytes fileBytes() const { return ::fileBytes(saveFile()); }
  void writeFile(const Bytes& bytes) const { writeFileBytes(saveFile(), bytes); }

 private:
  // Writes 256 lines of three levels from 0 to 63. Entry 50 shows the difference between seeds:
  // seed 1 gives 50, 151 % 64 = 23 and 350 % 64 = 30; seed 2 gives 36, 24 and 30. The load screen
  // tests compare against these numbers.
  void writePalette(const std::string& name, int seed) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    for (int i = 0; i < 256; ++i) {
      out << (i * seed) % 64 << " " << (i * 3 + seed) % 64 << " " << (i * 7) % 64 << "\r\n";
    }
  }
  fs::path dir_;
  TestHost host_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
};

// The tones (non-zero "hz") of a run, in order.
std::vector<int> tonesOf(const GameRun& run) {
  std::vector<int> hz;
  for (const auto& line : run.events("sound")) {
    const int f = static_cast<int>(traceNumber(line, "hz"));
    // Pauses are sound events with frequency 0 and are left out here.
    if (f != 0) hz.push_back(f);
  }
  return hz;
}

// How often `pattern` occurs in `all` as a run of consecutive entries.
int countRuns(const std::vector<int>& all, const std::vector<int>& pattern) {
  int n = 0;
  // Written as a sum so that a list shorter than the pattern gives no passes; a subtraction would
  // wrap around in unsigned arithmetic.
  for (size_t i = 0; i + pattern.size() <= all.size(); ++i) {
    if (std::equal(pattern.begin(), pattern.end(), all.begin() + static_cast<std::ptrdiff_t>(i)))
      ++n;
  }
  return n;
}

// Colours of the recolouring writes at (row, column 15), in order.
std::vector<int> glowColoursAt(const GameRun& run, int row) {
  std::vector<int> colours;
  for (const auto& line : run.events("print")) {
    if (traceNumber(line, "row") == row && traceNumber(line, "col") == 15) {
      colours.push_back(static_cast<int>(traceNumber(line, "colour")));
    }
  }
  return colours;
}

// Slots lie 64 bytes apart from byte 1, and a record takes 46 bytes. Slot 2 covers bytes 65 to
// 110. The file must reach the end of the record, because the copy does no bounds check.
Bytes recordOf(const Bytes& file, int slot) {
  const size_t first = 64 * static_cast<size_t>(slot - 1) + 1;
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(first),
               file.begin() + static_cast<std::ptrdiff_t>(first + 46));
}

// Ten characters, a full name field. The load screen refuses a slot with this name even when its
// state is good.
const std::string kMarker = "\xC4 \xC4 \xC4 \xC4 \xC4 ";
// 1.02 and 0.11 have no exact binary form, so comparing them without a margin shows that the file
// keeps the single-precision values unchanged.
const GameState kState{123.5f, 63, 101, 1.02f, 0.11f, 2};

// The print events at (row, column), as (colour, text).
std::vector<std::pair<int, std::string>> printsAt(const GameRun& run, int row, int column) {
  std::vector<std::pair<int, std::string>> found;
  // Pairs texts[i] with lines[i], which relies on printed() giving one text for each print event
  // in the same order.
  const auto texts = run.printed();
  const auto lines = run.events("print");
  for (size_t i = 0; i < lines.size(); ++i) {
    if (traceNumber(lines[i], "row") == row && traceNumber(lines[i], "col") == column) {
      found.emplace_back(static_cast<int>(traceNumber(lines[i], "colour")), texts[i]);
    }
  }
  return found;
}

// The writes of a name at column 18 of `row` (the recolouring writes one
// character at a time; the names in these tests are longer).
std::vector<std::pair<int, std::string>> nameWrites(const GameRun& run, int row) {
  auto writes = printsAt(run, row, 18);
  std::erase_if(writes, [](const auto& w) { return w.second.size() < 2; });
  return writes;
}

// Exact comparison on purpose: a state must come back from the file without any rounding.
void expectState(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.playerX.bits(), b.playerX.bits());
  EXPECT_EQ(a.playerY.bits(), b.playerY.bits());
  EXPECT_EQ(a.scrollColumn.bits(), b.scrollColumn.bits());
  EXPECT_EQ(a.speedX.bits(), b.speedX.bits());
  EXPECT_EQ(a.speedY.bits(), b.speedY.bits());
  EXPECT_EQ(a.levelNumber.bits(), b.levelNumber.bits());
}

using Tones = std::vector<int>;
// Each list is the sound of one action. A whole session can then be written as the joined lists of
// its actions, and an extra or missing sound breaks the comparison.
const Tones kOpen = {1000, 2000, 4000, 8000};
const Tones kMove = {1500, 1000, 500};
const Tones kCancel = {50, 100, 200};
const Tones kAccept = {250, 500, 1000, 2000};
const Tones kNameStart = {700, 1000, 1400};
const Tones kTyped = {4000, 2000, 1000};
const Tones kErased = {1000, 1500, 2000};
const Tones kNameBack = {2500, 1000, 250};
const Tones kRefused = {100, 40, 50};

Tones joined(std::initializer_list<Tones> parts) {
  Tones all;
  for (const Tones& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Down moves to slot 2, the first Enter starts the name entry and the second saves. Slot 1 stays
// unwritten, so the record must land at its own place in the file and not simply at the front.
TEST(SaveScreen, SavesANamedSlotAndPutsTheScreenBack) {
  ScreenRig rig("save", "1.0 tap Down\n1.2 tap Enter\n1.5 type ABC\n2.0 tap Enter\n");
  GameState state = kState;
  const auto before = rig.machine().display.frameBuffer();
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  EXPECT_EQ(rig.machine().display.frameBuffer(), before);
  const Files files(rig.dir());
  // Slot 1's 64 bytes, then the 47 that reach the end of slot 2's record.
  EXPECT_EQ(rig.fileBytes().size(), 64u + 47u);
  // The typed name fills its field with spaces; the level file name ends the record.
  const Bytes record = recordOf(rig.fileBytes(), 2);
  EXPECT_EQ(std::string(record.begin(), record.begin() + 10), "ABC       ");
  // The name takes bytes 0 to 9 and the level file name bytes 34 to 45, which leaves 24 between
  // them for the six state values.
  EXPECT_EQ(std::string(record.begin() + 34, record.end()), "default.LEV ");
  EXPECT_EQ(readSlotNames(files)[1], "ABC       ");
  const SavedGame saved = readSlot(files, 2);
  expectState(saved.state, kState);
  EXPECT_EQ(saved.levelFileName, "default.LEV ");

  const GameRun run = rig.finish();
  EXPECT_EQ(tonesOf(run), joined({kOpen, kMove, kNameStart, kTyped, kTyped, kTyped, kAccept}));
  using Print = std::pair<int, std::string>;
  // Comparing with a list of one also proves that the title is printed once. Slot n has its line
  // at row 8 + n, and Cancel is at row 19.
  EXPECT_EQ(printsAt(run, 7, 17), std::vector<Print>({{10, "SAVE GAME"}}));
  EXPECT_EQ(printsAt(run, 9, 14), std::vector<Print>({{50, " 1: " + std::string(10, ' ')}}));
  EXPECT_EQ(printsAt(run, 19, 18), std::vector<Print>({{58, "Cancel"}}));
  const auto names = nameWrites(run, 10);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), Print(51, "          "));
  // The entry writes the name as typed, without the padding that the file has.
  EXPECT_EQ(names.back(), Print(51, "ABC"));
}

TEST(SaveScreen, EscInNameEntryRestoresTheNameAndASecondEscCancels) {
  ScreenRig rig("escape", "1.0 tap Enter\n1.3 type XY\n1.6 tap Esc\n2.0 tap Esc\n");
  writeSlot(Files(rig.dir()), 1, "OLD", kState, "default.LEV ");
  const Bytes file = rig.fileBytes();
  GameState state = GameState::newGame();
  const auto before = rig.machine().display.frameBuffer();
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  EXPECT_EQ(rig.fileBytes(), file);
  EXPECT_EQ(rig.machine().display.frameBuffer(), before);
  const GameRun run = rig.finish();
  // The first Esc ends just the name entry and brings the old name back; the second closes the
  // screen.
  EXPECT_EQ(tonesOf(run), joined({kOpen, kNameStart, kTyped, kTyped, kNameBack, kCancel}));
  const auto names = nameWrites(run, 9);
  ASSERT_FALSE(names.empty());
  // The padded form is the stored name, unlike the unpadded text the entry writes while typing.
  EXPECT_EQ(names.back(), std::make_pair(50, std::string("OLD       ")));
  // The entry starts from the old name.
  EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                          [](const auto& write) { return write.second == "OLDXY"; }));
}

TEST(SaveScreen, NamesKeepNineCharactersAndBackspaceOnNothingIsSilent) {
  ScreenRig rig("nine",
                "1.0 tap Enter\n1.2 tap Backspace\n1.4 type ABCDEFGHIJ\n2.2 tap Backspace\n"
                "2.4 type z\n2.6 tap Enter\n");
  GameState state = kState;
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  EXPECT_EQ(readSlotNames(Files(rig.dir()))[0], "ABCDEFGHz ");
  const GameRun run = rig.finish();
  const Tones tones = tonesOf(run);
  // Nine kept letters and the z make ten; the dropped J must stay silent.
  EXPECT_EQ(countRuns(tones, kTyped), 10);
  // Two Backspaces are tapped, but the first finds an empty name and makes no sound.
  EXPECT_EQ(countRuns(tones, kErased), 1);
}

// The first Up and the Down at 3.2 hit the ends of the list and are silent. Nine Downs lead from
// slot 1 to Cancel, and one Up and one Down step off it and back, which makes eleven moves. Enter
// then gives the cancel sound, showing that the cursor is on Cancel.
TEST(SlotScreens, ArrowsSkipTheValueTenAndStopAtTheEnds) {
  std::string script = "1.0 tap Up\n";
  for (int i = 0; i < 9; ++i) script += std::to_string(1.2 + 0.2 * i) + " tap Down\n";
  script += "3.2 tap Down\n3.4 tap Up\n3.6 tap Down\n3.8 tap Enter\n";
  ScreenRig rig("arrows", script);
  GameState state = kState;
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  EXPECT_EQ(rig.fileBytes().size(), 0u);  // created empty, never written
  const GameRun run = rig.finish();
  Tones expected = kOpen;
  for (int i = 0; i < 11; ++i) expected = joined({expected, kMove});
  EXPECT_EQ(tonesOf(run), joined({expected, kCancel}));
  EXPECT_TRUE(glowColoursAt(run, 18).empty());  // no line for the value 10
  const auto cancelColours = glowColoursAt(run, 19);
  ASSERT_FALSE(cancelColours.empty());
  EXPECT_EQ(cancelColours.front(), 55);
}

// Slot 1 is highlighted from the opening until the first Down at 2.0, and Cancel from the ninth
// Down until Esc at 4.0. Both waits must be long enough for the colours compared below.
TEST(SlotScreens, TheHighlightGlows) {
  std::string script;
  for (int i = 0; i < 9; ++i) script += std::to_string(2.0 + 0.05 * i) + " press Down\n";
  script += "4.0 tap Esc\n";
  ScreenRig rig("glow", script);
  GameState state = kState;
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  const GameRun run = rig.finish();
  const auto slot = glowColoursAt(run, 9);
  ASSERT_GE(slot.size(), 9u);
  // The colours repeat after six writes, so the last three are the first three again. Just the
  // beginning is compared, since the number of writes depends on how long the highlight stays.
  EXPECT_EQ(std::vector<int>(slot.begin(), slot.begin() + 9),
            std::vector<int>({49, 48, 51, 48, 49, 50, 49, 48, 51}));
  const auto cancel = glowColoursAt(run, 19);
  // Cancel has a sequence of its own: it starts at 55, and that colour does not come back within
  // these eleven writes.
  ASSERT_GE(cancel.size(), 11u);
  EXPECT_EQ(std::vector<int>(cancel.begin(), cancel.begin() + 11),
            std::vector<int>({55, 56, 57, 58, 57, 56, 58, 58, 57, 56, 58}));
}

// Three Downs reach slot 4. The state starts as a new game and the result as 0, so both must be
// changed by the screen for the checks to pass.
TEST(LoadScreen, LoadsAGoodSlot) {
  ScreenRig rig("load", "2.0 tap Down\n2.2 tap Down\n2.4 tap Down\n2.6 tap Enter\n");
  writeSlot(Files(rig.dir()), 4, "Iceberg", kState, "ice.LEV");
  const Bytes file = rig.fileBytes();
  GameState state = GameState::newGame();
  Single loaded = 0;
  ASSERT_TRUE(rig.run([&] { loaded = showLoadScreen(rig.program(), state); }));
  EXPECT_EQ(double(loaded), 1.0);
  expectState(state, kState);
  // The name was written as "ice.LEV" and comes back padded to twelve characters.
  EXPECT_EQ(rig.program().levelFileName, "ice.LEV     ");
  EXPECT_EQ(rig.fileBytes(), file);
  // The box stays, in the game's colours.
  EXPECT_EQ(rig.machine().display.readPixel(100, 40), 15);
  // Entry 50 as blocks.pal has it; menu.pal would give 36, 24, 30.
  EXPECT_EQ(rig.machine().display.getPaletteEntry(50), (PaletteColour{50, 23, 30}));
  const GameRun run = rig.finish();
  EXPECT_EQ(tonesOf(run), joined({kOpen, kMove, kMove, kMove, kAccept}));
}

// Enter is tapped on slots 1 to 7, and each one is refused. Slots 1 and 5 hold kState, which loads
// in the test above, so there the marker name and the level name with a path are to blame. Slots
// 3, 4, 6 and 7 each spoil one value of the state.
TEST(LoadScreen, RefusesEmptyNeverWrittenAndDamagedSlots) {
  std::string script = "2.0 tap Enter\n";
  for (int i = 0; i < 6; ++i)
    script += std::to_string(2.2 + 0.4 * i) + " tap Down\n" + std::to_string(2.4 + 0.4 * i) +
              " tap Enter\n";
  script += "5.0 tap Esc\n";
  ScreenRig rig("refuse", script);
  const Files files(rig.dir());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  writeSlot(files, 1, kMarker, kState, "default.LEV");  // 2: never written
  writeSlot(files, 3, "NAN", GameState{nan, 63, 101, 1, 0, 2}, "default.LEV");
  // Just one column off the 101 that the other slots use.
  writeSlot(files, 4, "COLUMN", GameState{100, 63, 100, 1, 0, 2}, "default.LEV");
  writeSlot(files, 5, "ESCAPE", kState, "../x.LEV");
  writeSlot(files, 6, "FAST", GameState{100, 63, 101, 1, -40, 2}, "default.LEV");
  writeSlot(files, 7, "AWAY", GameState{100, 900, 101, 1, 0, 2}, "default.LEV");
  const Bytes file = rig.fileBytes();
  GameState state = GameState::newGame();
  // Starts at the opposite of the expected result, so a screen that leaves it unset fails.
  Single loaded = 1;
  const auto before = rig.machine().display.frameBuffer();
  ASSERT_TRUE(rig.run([&] { loaded = showLoadScreen(rig.program(), state); }));
  EXPECT_EQ(double(loaded), 0.0);
  // Six refused records have been read by now, and none may leave a trace in the caller's state or
  // in the program's level file name.
  expectState(state, GameState::newGame());
  EXPECT_EQ(rig.program().levelFileName, "default.LEV ");
  EXPECT_EQ(rig.fileBytes(), file);
  EXPECT_EQ(rig.machine().display.frameBuffer(), before);
  EXPECT_EQ(rig.machine().display.getPaletteEntry(50), (PaletteColour{36, 24, 30}));  // menu.pal
  const GameRun run = rig.finish();
  Tones expected = joined({kOpen, kRefused});
  for (int i = 0; i < 6; ++i) expected = joined({expected, kMove, kRefused});
  EXPECT_EQ(tonesOf(run), joined({expected, kCancel}));
  // The never-written slot shows blank.
  EXPECT_EQ(printsAt(run, 10, 14),
            (std::vector<std::pair<int, std::string>>{{50, " 2: " + std::string(10, ' ')}}));
}

TEST(SlotScreens, TonesFollowTheirKeysWithinTwoPauses) {
  ScreenRig rig("prompt", "2.0 tap Down\n3.0 tap Esc\n");
  GameState state = GameState::newGame();
  ASSERT_TRUE(rig.run([&] { showLoadScreen(rig.program(), state); }));
  const GameRun run = rig.finish();
  EXPECT_EQ(tonesOf(run), joined({kOpen, kMove, kCancel}));
  // Finds the first event with a frequency. 1500 and 50 do not occur in the opening sound, so the
  // first hit belongs to the key. A missing tone gives -1, which is earlier than any key and fails
  // the check.
  auto firstAt = [&](int hz) {
    for (const auto& line : run.events("sound"))
      if (traceNumber(line, "hz") == hz) return traceNumber(line, "t");
    return -1.0;
  };
  for (const auto& [key, hz] : {std::pair{2.0, kMove[0]}, {3.0, kCancel[0]}}) {
    SCOPED_TRACE(hz);
    EXPECT_GE(firstAt(hz), key);
    EXPECT_LT(firstAt(hz), key + 0.2);
  }
}

TEST(LoadScreen, OpeningWithoutAFileCreatesAnEmptyOne) {
  ScreenRig rig("nofile", "2.0 tap Enter\n2.3 tap Esc\n");
  GameState state = GameState::newGame();
  ASSERT_TRUE(rig.run([&] { showLoadScreen(rig.program(), state); }));
  ASSERT_TRUE(fs::exists(rig.saveFile()));
  // Creating the file must not put a record in it; Enter on slot 1 is refused as for any slot
  // without one.
  EXPECT_EQ(fs::file_size(rig.saveFile()), 0u);
  const GameRun run = rig.finish();
  EXPECT_EQ(tonesOf(run), joined({kOpen, kRefused, kCancel}));
}

// Sound mode 1 replaces the tones with pauses of frequency 0. The name entry and the save must
// work just the same.
TEST(SlotScreens, WithoutTheSpeakerOnlyThePausesPlay) {
  ScreenRig rig("silent", "1.0 tap Enter\n1.3 type AB\n1.6 tap Enter\n", 1);
  GameState state = kState;
  ASSERT_TRUE(rig.run([&] { showSaveScreen(rig.program(), state); }));
  EXPECT_EQ(readSlotNames(Files(rig.dir()))[0], "AB        ");
  const GameRun run = rig.finish();
  EXPECT_TRUE(tonesOf(run).empty());
  // A lower bound is enough here: it shows that the sound events go on although none of them has a
  // tone.
  EXPECT_GT(run.events("sound").size(), 10u);  // the pacing pauses
}

}  // namespace
