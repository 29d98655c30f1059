/*
 * Checks the player's settings file from text to disk: parsing lines, using key and pad bindings,
 * finding the file, loading it and writing it back. parseSettings collects problems in a list,
 * while loadSettings prints them on standard error and carries on with what is left. A bad line
 * costs only itself, and an unusable file gives the defaults. The tests that touch the disk work
 * in temporary directories, and the one that changes XDG_CONFIG_HOME puts it back.
 */
#include "formats/player_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/file_bytes.h"
#include "platform/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// What one line of the file gives: the settings as text, or the problem.
struct LineCase {
  std::string line;
  std::string settings;  // describe() of the result; "" when only a problem is expected
  std::string problem;   // part of the problem's text; "" when none is expected
};

// The settings that differ from the defaults, as text.
std::string describe(const PlayerSettings& s) {
  // A line that sets a default value leaves no trace in the text, so "volume = 100" is expected as
  // "". The parts come in a fixed order with bindings last, whatever order the file had, and
  // expected strings must follow it.
  const PlayerSettings d;
  std::string out;
  if (s.scale != d.scale) out += "scale " + std::to_string(s.scale) + ";";
  if (s.fullscreen != d.fullscreen) out += std::string("fullscreen ") + (s.fullscreen ? "yes" : "no") + ";";
  if (s.volume != d.volume) out += "volume " + std::to_string(s.volume) + ";";
  if (s.speaker != d.speaker) out += std::string("speaker ") + (s.speaker == SpeakerVoice::Pc ? "pc" : "clean") + ";";
  if (s.pauseWhenAway != d.pauseWhenAway) out += std::string("away ") + (s.pauseWhenAway ? "yes" : "no") + ";";
  if (s.vsync != d.vsync) out += std::string("vsync ") + (s.vsync ? "yes" : "no") + ";";
  for (const auto& b : s.bindings.keys) out += "key " + b.key.name + "=" + b.gameKey.name + ";";
  for (const auto& b : s.bindings.pad) out += "pad " + b.button + "=" + b.gameKey.name + ";";
  return out;
}

TEST(PlayerSettings, ATableOfGoodAndBadLines) {
  // A row with both results empty is a line that is accepted but changes nothing: blank, a
  // comment, or a default value. Rows with a problem also expect empty settings, so a refused
  // value must not be partly applied. The rows for "bind.#" and "bind.=" show that a comment sign
  // or an equals sign can itself be the key's name.
  const std::vector<LineCase> cases = {
      {"", "", ""},
      {"   # a comment", "", ""},
      {"scale = 2", "scale 2;", ""},
      {"SCALE=10", "scale 10;", ""},
      {"scale = 3", "", ""},  // the default
      {"  Scale\t=  1  # smallest\r", "scale 1;", ""},
      {"scale = 0", "", "scale must be a whole number from 1 to 10, not \"0\""},
      {"scale = 11", "", "from 1 to 10"},
      {"scale = 2x", "", "not \"2x\""},
      {"scale = ", "", "scale needs a value"},
      {"fullscreen = yes", "fullscreen yes;", ""},
      {"FullScreen = NO", "", ""},
      {"fullscreen = 1", "", "fullscreen must be yes or no, not \"1\""},
      {"volume = 0", "volume 0;", ""},
      {"volume = 100", "", ""},
      {"volume = 101", "", "from 0 to 100"},
      {"volume = -5", "", "from 0 to 100"},
      {"speaker = pc", "speaker pc;", ""},
      {"Speaker = CLEAN", "", ""},
      {"speaker = loud", "", "speaker must be clean or pc, not \"loud\""},
      {"pause_when_away = no", "away no;", ""},
      {"Pause_When_Away = yes", "", ""},
      {"vsync = yes", "vsync yes;", ""},
      {"VSync = No", "", ""},
      {"vsync = on", "", "vsync must be yes or no, not \"on\""},
      {"bind.w = Up", "key w=Up;", ""},
      {"bind.W = up", "key w=Up;", ""},
      {"bind.space = ENTER", "key Space=Enter;", ""},
      {"bind.! = Esc", "key 1=Esc;", ""},  // the key that types it
      {"bind.# = Left   # the hash key", "key 3=Left;", ""},
      {"bind.= = Right", "key ==Right;", ""},
      {"bind.up = Down", "", "the arrow keys always keep their own meaning"},
      {"bind.ctrl = Up", "", "unknown key \"ctrl\""},
      {"bind.w = Jump", "", "bind.w must be Up, Down, Left, Right, Enter or Esc, not \"Jump\""},
      {"pad.x = Enter", "pad x=Enter;", ""},
      {"pad.LeftShoulder = left", "pad leftshoulder=Left;", ""},
      {"pad.z = Up", "", "unknown gamepad button \"z\""},
      {"windowed", "", "not a setting (name = value): \"windowed\""},
      {"= 3", "", "a setting needs a name"},
      {"speed = 3", "", "unknown setting \"speed\""},
  };
  for (const LineCase& c : cases) {
    std::vector<SettingsProblem> problems;
    // The comment in front makes the tested line number 2, which shows that lines are counted from
    // 1 and that comments count too.
    const PlayerSettings s = parseSettings("# first line\n" + c.line + "\n", problems);
    EXPECT_EQ(describe(s), c.settings) << c.line;
    if (c.problem.empty()) {
      // The streamed text is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(problems.empty()) << c.line << ": " << problems.front().what;
    } else {
      // Must stop the test on a mismatch, as problems[0] is read next.
      ASSERT_EQ(problems.size(), 1u) << c.line;
      EXPECT_EQ(problems[0].line, 2) << c.line;
      EXPECT_NE(problems[0].what.find(c.problem), std::string::npos)
          << c.line << ": " << problems[0].what;
    }
  }
}

TEST(PlayerSettings, BadLinesAreLeftOutAndTheRestIsKept) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = parseSettings(
      "scale = 2\nscale = 40\nbind.w = Up\nbind.s = Down\nbind.w = Enter\nvolume = 30", problems);
  // The refused 40 leaves the earlier scale of 2 standing. The second binding of w replaces the
  // first and comes after s, and the last line counts although no line break ends it.
  EXPECT_EQ(describe(s), "scale 2;volume 30;key s=Down;key w=Enter;");  // later lines win
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 2);
}

TEST(PlayerSettings, ABoundKeyStandsForItsGameKeyWhateverShiftDoes) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = parseSettings("bind.w = Up\npad.x = Esc\n", problems);
  // The key is bound as "w" but looked up in both cases: the binding must hold for each, while the
  // typed character stays what the player produced.
  const Key plain = s.bindings.bound(*keyByName("w"));
  const Key shifted = s.bindings.bound(*keyByName("W"));
  for (const Key& k : {plain, shifted}) {
    EXPECT_EQ(k.boundTo, "Up");
    EXPECT_EQ(k.make, 72);
  }
  EXPECT_EQ(plain.typed, "w");
  EXPECT_EQ(shifted.typed, "W");
  EXPECT_EQ(scriptKeyName(shifted), "W as Up");
  // A key without a binding comes back with an empty boundTo.
  EXPECT_EQ(s.bindings.bound(*keyByName("a")).boundTo, "");
  EXPECT_EQ(s.bindings.padKey("x")->name, "Esc");
  // A button without a binding gives no key at all.
  EXPECT_FALSE(s.bindings.padKey("y"));
}

TEST(PlayerSettings, TheFileIsFoundInTheConfigHome) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv calls below may invalidate the pointer from getenv. Afterwards
  // savedXdg is only tested for null, which tells an unset variable from an empty one.
  const std::string xdg = savedXdg ? savedXdg : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
  EXPECT_EQ(settingsFilePath(), fs::path("/tmp/config/frostopia2/settings.ini"));
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  const char* home = std::getenv("HOME");
  // The fallback path can be foretold only when HOME is set and not empty.
  if (home && *home) {
    EXPECT_EQ(settingsFilePath(), fs::path(home) / ".config/frostopia2/settings.ini");
  }
  if (savedXdg) {
    ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

TEST(PlayerSettings, LoadingNamesEachBadLineOnStandardError) {
  const TemporaryDirectory work("frostopia2-settings-load-");
  const fs::path& dir = work.path();
  const fs::path file = dir / "settings.ini";
  writeFileBytes(file, {'s', 'c', 'a', 'l', 'e', '=', '2', '\n', 'h', 'i', '\n'});
  testing::internal::CaptureStderr();
  const PlayerSettings s = loadSettings(file);
  // A missing file is no problem: it gives the defaults and prints nothing, as the exact
  // comparison of the captured text confirms.
  const PlayerSettings none = loadSettings(dir / "missing.ini");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.scale, 2);
  EXPECT_EQ(none.scale, 3);
  EXPECT_EQ(errors, file.string() + ":2: not a setting (name = value): \"hi\"; left out\n");
}

struct HostileSettings {
  const char* name;
  // Puts something unsuitable where the settings file should be.
  std::function<void(const fs::path& file)> make;
  const char* said;  // part of the one line on standard error
};

// A settings file that is no small regular file is refused at once, with a
// line that says why; the defaults are used. None of them hangs or swallows
// memory.
void PrintTo(const HostileSettings& c, std::ostream* out) { *out << c.name; }

// Runs the same checks for each kind of unsuitable file in the table below.
class HostileSettingsFile : public testing::TestWithParam<HostileSettings> {};

TEST_P(HostileSettingsFile, IsRefusedWithAMessage) {
  const fs::path dir = fs::temp_directory_path() / ("frostopia2-settings-" + std::string(GetParam().name) +
                                                     "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.ini";
  GetParam().make(file);
  testing::internal::CaptureStderr();
  const PlayerSettings s = loadSettings(file);
  const std::string said = testing::internal::GetCapturedStderr();
  // 3 is the default. The sparse file begins with "scale=2", so a loader that used its start
  // before refusing it would give 2 here.
  EXPECT_EQ(s.scale, 3);
  EXPECT_NE(said.find(file.string() + " " + GetParam().said), std::string::npos) << said;
  // One line break means one message, with no further complaints about single lines.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  fs::remove_all(dir);
}

// Each name serves twice, as the end of the test's name and as part of its directory's name, so it
// has to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    PlayerSettings, HostileSettingsFile,
    testing::Values(
        HostileSettings{"fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "is a FIFO"},
        HostileSettings{"directory", [](const fs::path& f) { fs::create_directory(f); }, "is a directory"},
        HostileSettings{"devzero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
        HostileSettings{"dangling", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
                        "is a symbolic link to nothing"},
        HostileSettings{"sparse",
                        [](const fs::path& f) {
                          writeFileBytes(f, {'s', 'c', 'a', 'l', 'e', '=', '2', '\n'});
                          // Grows the file to 1 GiB, far over the limit of 1048576 bytes, without
                          // writing the added part, which reads as zeros.
                          fs::resize_file(f, 1u << 30);
                        },
                        "is larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte-order mark before the first line is no part of it; a bad line is
// echoed cut short and with its control bytes written out.
TEST(PlayerSettings, AByteOrderMarkIsSkippedAndEchoedLinesArePrintable) {
  const fs::path dir = fs::temp_directory_path() / ("frostopia2-settings-bom-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "settings.ini";
  const std::string text = "\xEF\xBB\xBFscale = 5\n\x1b]0;owned\x07" + std::string(5000, 'x') + "\n";
  writeFileBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
  testing::internal::CaptureStderr();
  const PlayerSettings s = loadSettings(file);
  const std::string said = testing::internal::GetCapturedStderr();
  // If the mark were taken as part of the name, the line would be unknown and the scale would stay
  // 3.
  EXPECT_EQ(s.scale, 5);
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
  EXPECT_NE(said.find("\\x1B]0;owned\\x07xxx"), std::string::npos) << said;
  // The limit covers the whole message, path included, although the bad line alone is over 5000
  // characters long.
  EXPECT_LT(said.size(), 200u) << said;
  fs::remove_all(dir);
}

TEST(PlayerSettings, ChangedSettingsKeepTheRestOfTheFile) {
  const std::string before = "# mine\nSCALE = 4  # big\nbind.w = Up\nvolume=10\nvolume = 20\n";
  // A changed line is rewritten whole, so "SCALE" becomes "scale" and its comment goes. Of the two
  // volume lines only the last is changed, since that is the one that counts when read. fullscreen
  // has no line yet and is added at the end.
  EXPECT_EQ(withSettings(before, {{"scale", "2"}, {"volume", "0"}, {"fullscreen", "yes"}}),
            "# mine\nscale = 2\nbind.w = Up\nvolume=10\nvolume = 0\nfullscreen = yes\n");
  EXPECT_EQ(withSettings("", {{"scale", "5"}}), "scale = 5\n");
  // The last line has no line break, so one must be added first or the two settings would run
  // together.
  EXPECT_EQ(withSettings("volume = 3", {{"scale", "5"}}), "volume = 3\nscale = 5\n");
}

TEST(PlayerSettings, TheFileIsWrittenWholeByRenaming) {
  const TemporaryDirectory work("frostopia2-settings-write-");
  const fs::path& dir = work.path();
  const fs::path file = dir / "frostopia2" / "settings.ini";
  ASSERT_EQ(writeSettingsFile(file, "scale = 2\n"), "");  // the directory is made
  EXPECT_EQ(fileText(file), "scale = 2\n");
  struct stat first {};
  ASSERT_EQ(::stat(file.c_str(), &first), 0);
  ASSERT_EQ(writeSettingsFile(file, "scale = 3\n"), "");
  struct stat second {};
  ASSERT_EQ(::stat(file.c_str(), &second), 0);
  EXPECT_EQ(fileText(file), "scale = 3\n");
  // The old file still holds its inode while the new one is made, so the two numbers cannot be
  // equal by chance.
  EXPECT_NE(first.st_ino, second.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);  // no leftovers
  // Where it cannot be written, the old file stays as it was.
  fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Some users, such as root, can write in spite of the permissions; the failure is expected only
  // where access confirms the directory is closed.
  if (::access(file.parent_path().c_str(), W_OK) != 0) {
    EXPECT_NE(writeSettingsFile(file, "scale = 9\n"), "");
    EXPECT_EQ(fileText(file), "scale = 3\n");
  }
  // Given back so that the files inside can be deleted at the end of the test.
  fs::permissions(file.parent_path(), fs::perms::owner_all);
}

}  // namespace
