// Damaged and hostile game files, each read by the whole game headless: each
// ends in its numbered error or a refusal, never a crash, and no file of the
// game directory changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "formats/save_file.h"
#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

// Play-script openings that reach each reader (sound mode 3).
constexpr const char* kIntro = "";                                   // sprite sheets, intro pictures
constexpr const char* kMenu = "0.5 tap Esc\n";                       // intro skipped: the menu
constexpr const char* kEpisodes = "0.5 tap Esc\n8 tap Enter\n";      // the episode selection
constexpr const char* kPlay = "0.5 tap Esc\n8 tap Enter\n14 tap Enter\n";  // the first episode
// The last tap is at 17, well before the 40 at which kEnding, appended to every opening, begins.
// An opening that ran past 40 would put the script's times out of order.
constexpr const char* kLoad = "0.5 tap Esc\n8 tap Down\n10 tap Enter\n14 tap Enter\n17 tap Esc\n";
// Every run ends the same way: a key for the error stop, then quit.
constexpr const char* kEnding = "40 tap Space\n42 quit\n";

// A file that cannot be opened reads as an empty string, without an error.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is a temporary, so it is closed by the end of the statement
// and the bytes are out before the game starts. Callers may pass readBytes of the same file,
// because the argument is read in full before the truncation here.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry of the directory with a digest of its bytes (a directory's is its kind).
std::map<std::string, std::string> digestOf(const fs::path& dir) {
  std::map<std::string, std::string> digest;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Whatever is not a regular file gets the word "directory", a FIFO too: opening one to read it
    // would block until a writer came. The listing does not descend, so changes inside a
    // subdirectory go unseen. std::hash need only agree with itself within one process, which is
    // enough for a before and after.
    digest[entry.path().filename().string()] =
        entry.is_regular_file() ? std::to_string(std::hash<std::string>{}(readBytes(entry.path()))) : "directory";
  }
  return digest;
}

// A picture file's 7-byte header with the given length field.
std::string pictureHeader(unsigned length) {
  // The length goes low byte first: 0x1234 becomes 34 12. The braces build the string from a list
  // of characters, so its zero bytes are kept; a string literal would end at the first one.
  return std::string{char(0xFD), 0, char(0xA0), 0, 0, char(length & 0xFF), char(length >> 8)};
}

// A palette of 256 entries, each written as `entry`.
std::string paletteOf(const std::string& entry) {
  std::string text;
  for (int i = 0; i < 256; ++i) text += entry + "\r\n";
  return text;
}

// Writes two lines per pair, a title and then a file, and every title shares the same file: two
// pairs give Episode 1, levelFile, Episode 2, levelFile.
std::string episodeList(int pairs, const std::string& levelFile) {
  std::string text;
  for (int i = 1; i <= pairs; ++i) text += "Episode " + std::to_string(i) + "\r\n" + levelFile + "\r\n";
  return text;
}

// Bytes of every value, the same on every machine.
std::string binaryBytes(size_t count) {
  // The standard fixes the output of mt19937 for a given seed, but not that of the distributions,
  // so the bytes are taken straight from the generator. Each call starts from the seed again, so a
  // shorter result is the beginning of a longer one.
  std::mt19937 random(20251223);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A game the load screen accepts, in slot 1 of the save file.
void writeGoodSlot(const fs::path& dir) {
  writeSlot(Files(dir), 1, "Hostile", GameState{100, 40, 17, 0, 0, 1}, "firstfr.lev");
}

// The same state as writeGoodSlot's except for playerX, so that a refusal can be put down to the
// NaN alone. Keep the two in step.
GameState withNaN() {
  GameState state{100, 40, 17, 0, 0, 1};
  state.playerX = std::numeric_limits<float>::quiet_NaN();
  return state;
}

// Tones in trace order with the silences (0 Hz) left out, so a sequence can be matched without
// regard to the gaps between its notes.
std::vector<int> tonesOf(const GameRun& run) {
  std::vector<int> hz;
  for (const auto& line : run.events("sound")) {
    const int tone = static_cast<int>(traceNumber(line, "hz"));
    if (tone != 0) hz.push_back(tone);
  }
  return hz;
}

// The part must appear in order and without anything between: 100, 40, 50 is found in 7, 100, 40,
// 50 but not in 100, 7, 40, 50.
bool contains(const std::vector<int>& all, const std::vector<int>& part) {
  return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

// Compares whole printed strings, so the text must carry the exact padding the game prints.
bool printedText(const GameRun& run, const std::string& text) {
  const auto printed = run.printed();
  return std::find(printed.begin(), printed.end(), text) != printed.end();
}

bool gameEntered(const GameRun& run) {
  for (const auto& line : run.events("game")) {
    // Field values are compared as they stand in the JSON, with their quotes.
    if (traceField(line, "what") == "\"enter\"") return true;
  }
  return false;
}

// What a run without an error stop must show besides.
using Outcome = std::function<void(const GameRun&)>;

void menuShown(const GameRun& run) { EXPECT_TRUE(printedText(run, "     * Frostopia 2 *  ")); }
void played(const GameRun& run) { EXPECT_TRUE(gameEntered(run)); }
// Asks for both signs of a refusal, the three tones in a row and no entry into the game, since
// either alone could come about another way.
void loadRefused(const GameRun& run) {
  EXPECT_TRUE(contains(tonesOf(run), {100, 40, 50}));
  EXPECT_FALSE(gameEntered(run));
}

using Maker = std::function<void(const fs::path& dir)>;

// One damaged file and how its run must end. A nonzero error and an outcome are alternatives: the
// test looks at outcome only when error is 0, while status is compared in both cases.
struct HostileFile {
  std::string label;
  std::string opening;  // the play script up to the reader
  Maker make;
  int error = 0;    // the error stop's number; 0 for none
  Outcome outcome;  // checked when there is no error
  int status = 0;   // the exit status
  // Left empty, the check for a file name is skipped, as for PaletteWithHugeLevels.
  std::string named;  // the file the error names on standard error
};

// An error stop exits with status 1. The null outcome is never called, because error is nonzero.
HostileFile stops(std::string label, std::string opening, Maker make, int error, std::string named = {}) {
  return {std::move(label), std::move(opening), std::move(make), error, nullptr, 1, std::move(named)};
}
// The outcome must be callable, since the test calls it without a check. A status other than 0 can
// go with no error, as in SoundConfigOf1ZeroByte, which expects 2.
HostileFile passes(std::string label, std::string opening, Maker make, Outcome outcome, int status = 0) {
  return {std::move(label), std::move(opening), std::move(make), 0, std::move(outcome), status, {}};
}

// Found by GoogleTest through the argument's namespace, so a failure shows the label instead of
// the raw bytes of the struct.
void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.label; }

// The table is built once, on the first call. The makers in it only run inside each test, on that
// test's own directory.
const std::vector<HostileFile>& hostileFiles() {
  static const std::vector<HostileFile> cases = {
      stops("PictureCutInItsHeader", kIntro,
            [](const fs::path& d) { writeBytes(d / "MIRDU.PIC", readBytes(d / "MIRDU.PIC").substr(0, 5)); }, 62, "MIRDU.PIC"),
      stops("PictureCutInItsData", kMenu,
            [](const fs::path& d) { writeBytes(d / "MENU.PIC", readBytes(d / "MENU.PIC").substr(0, 30000)); }, 62, "MENU.PIC"),
      stops("PictureLengthFieldPastTheEnd", kIntro,
            [](const fs::path& d) { writeBytes(d / "zrvtxt.pic", pictureHeader(0xFFFF) + std::string(100, '\x05')); }, 62, "zrvtxt.pic"),
      passes("PictureWithAMegabyteAfterItsData", kMenu,
             [](const fs::path& d) { writeBytes(d / "MENU.PIC", readBytes(d / "MENU.PIC") + binaryBytes(1 << 20)); },
             menuShown),
      passes("PictureLongerThanTheScreen", kMenu,
             [](const fs::path& d) { writeBytes(d / "MENU.PIC", pictureHeader(0xFFFF) + binaryBytes(0xFFFF)); },
             menuShown),
      stops("PaletteWithLetters", kMenu, [](const fs::path& d) { writeBytes(d / "menu.pal", paletteOf("12,ab,3")); }, 62, "menu.pal"),
      passes("PaletteWithNegativeLevels", kMenu,
             [](const fs::path& d) { writeBytes(d / "menu.pal", paletteOf("-1,-63,-32768")); }, menuShown),
      stops("PaletteWithHugeLevels", kMenu,
            [](const fs::path& d) { writeBytes(d / "menu.pal", paletteOf("99999,1e30,7")); }, 6),
      stops("PaletteCutShort", kMenu, [](const fs::path& d) { writeBytes(d / "menu.pal", "1,2,3\r\n4,5\r\n"); }, 62, "menu.pal"),
      stops("PaletteThatIsADirectory", kMenu,
            [](const fs::path& d) {
              // The file has to go first, as a directory cannot be made under a name already
              // taken.
              fs::remove(d / "menu.pal");
              fs::create_directory(d / "menu.pal");
            }, 53, "menu.pal"),
      passes("LevelFileOfBinaryBytes", kPlay,
             [](const fs::path& d) { writeBytes(d / "firstfr.lev", binaryBytes(64 * 1024)); }, played),
      passes("LevelFileWithA100MegabyteLine", kPlay,
             [](const fs::path& d) {
               // Read before the write below truncates the file. The level then follows a first
               // line of 100 << 20, or 104857600, characters.
               const std::string level = readBytes(d / "firstfr.lev");
               writeBytes(d / "firstfr.lev", std::string(100 << 20, '1') + "\r\n" + level);
             },
             played),
      stops("EpisodeListMissingAFileItem", kEpisodes,
            [](const fs::path& d) { writeBytes(d / "episode.lst", "First Frost\r\nfirstfr.lev\r\nLonely\r\n"); }, 62, "episode.lst"),
      passes("EpisodeListOf40Pairs", kPlay,
             [](const fs::path& d) { writeBytes(d / "episode.lst", episodeList(40, "firstfr.lev")); },
             [](const GameRun& run) {
               EXPECT_TRUE(printedText(run, "Episode 9       "));
               // Both titles are padded to 16 characters to match the printed form. With the wrong
               // padding this line would pass whatever the game printed.
               EXPECT_FALSE(printedText(run, "Episode 10      "));
               EXPECT_TRUE(gameEntered(run));
             }),
      stops("EpisodeListWithARelativePath", kPlay,
            [](const fs::path& d) { writeBytes(d / "episode.lst", episodeList(1, "../MIRDU.SAV")); }, 64, "../MIRDU.SAV"),
      stops("EpisodeListWithAnAbsolutePath", kPlay,
            [](const fs::path& d) { writeBytes(d / "episode.lst", episodeList(1, "/etc/passwd")); }, 64, "/etc/passwd"),
      passes("SaveFileOf3Bytes", kLoad, [](const fs::path& d) { writeBytes(d / "MIRDU.SAV", "abc"); }, loadRefused),
      passes("SaveFileOf10Megabytes", kLoad,
             [](const fs::path& d) {
               writeBytes(d / "MIRDU.SAV", binaryBytes(10 << 20));
               // Must come after the random bytes: writeBytes truncates, so the other order would
               // wipe out the slot.
               writeGoodSlot(d);
             },
             played),
      passes("SaveFileWithNaN", kLoad,
             [](const fs::path& d) { writeSlot(Files(d), 1, "Hostile", withNaN(), "firstfr.lev"); }, loadRefused),
      stops("SaveFileThatIsAFifo", kLoad, [](const fs::path& d) { mkfifo((d / "MIRDU.SAV").c_str(), 0644); }, 75,
            "MIRDU.SAV"),
      stops("SaveFileThatIsADirectory", kLoad, [](const fs::path& d) { fs::create_directory(d / "MIRDU.SAV"); }, 75, "MIRDU.SAV"),
      passes("SoundConfigOf1Byte", kEpisodes, [](const fs::path& d) { writeBytes(d / "SOUND.CFG", "\x03"); },
             [](const GameRun& run) { EXPECT_FALSE(tonesOf(run).empty()); }),
      // Sound mode 0: the set-up program runs and, headless, leaves it unset.
      passes("SoundConfigOf1ZeroByte", kMenu,
             [](const fs::path& d) { writeBytes(d / "SOUND.CFG", std::string(1, '\0')); },
             [](const GameRun& run) { EXPECT_EQ(run.events("run").size(), 1u); }, 2),
  };
  return cases;
}

class HostileFiles : public testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, EndInTheirErrorOrARefusalAndChangeNoFile) {
  const HostileFile& c = GetParam();
  // The label names the directory, so cases do not share files.
  const fs::path dir = freshGameDir("hostile-" + c.label);
  c.make(dir);
  // Taken after the damage is done, so only what the game itself changes counts as a difference.
  const auto before = digestOf(dir);

  // The capture has to span the whole run; fetching the text ends it.
  testing::internal::CaptureStderr();
  const GameRun run = runGame(dir, c.opening + std::string(kEnding), 120);
  const std::string said = testing::internal::GetCapturedStderr();

  // An ASSERT, because back() on an empty trace would be undefined; the count of errors below
  // guards front() in the same way.
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(traceField(run.trace.back(), "ev"), "\"exit\"");
  const auto errors = run.events("error");
  if (c.error != 0) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(traceNumber(errors.front(), "number"), c.error);
    // One line on standard error: the number, its meaning, the file.
    EXPECT_EQ(said.rfind("frostopia2: error " + std::to_string(c.error) + " (", 0), 0u) << said;
    // Exactly one newline rules out both a second line and a message without its line end.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (!c.named.empty()) {
      EXPECT_NE(said.find(c.named), std::string::npos) << said;
    }
  } else {
    // The streamed message is evaluated only on failure, when there is at least one error for
    // front() to return.
    EXPECT_TRUE(errors.empty()) << errors.front();
    c.outcome(run);
  }
  EXPECT_EQ(run.status, c.status);
  // Compares names as well as contents, so a file added or removed by the run fails here too.
  EXPECT_EQ(digestOf(dir), before);
  // Not reached when an ASSERT above has failed, which leaves the directory in place.
  fs::remove_all(dir);
}

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Reliability, HostileFiles, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) { return info.param.label; });

}  // namespace
