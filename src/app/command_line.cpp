/*
 * Turns the program's arguments into a CommandLine, or into one message saying why they can't be
 * used. One loop splits each argument into a name and an optional inline value, fetches the value
 * where the option takes one, then checks and stores it in a chain of name tests. Rules that tie
 * two options together wait until the loop ends, so the options may come in any order. The help
 * and version texts are fixed strings kept beside the parser.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdlib>

#include "platform/printable_text.h"

namespace {
// The longest headless run: far beyond any play, and well inside the
// virtual clock's 64-bit nanoseconds (about 9.2e9 s).
constexpr double kMaxTimeoutSeconds = 1e9;
constexpr size_t kLevelFileNameWidth = 12;  // the game keeps no more of a level file's name
constexpr int kMostLevel = 100000;

// The value after an option, from "--opt VALUE" or "--opt=VALUE".
struct OptionReader {
  // Held by reference, so the argument list must outlive the reader.
  const std::vector<std::string>& args;
  // Shared with the parsing loop: value() moves it onto the argument it consumes, and the loop's
  // own step then lands on the next option.
  size_t index = 0;
  std::string name;
  // Unset when the argument has no '='. "--dir=" sets it to an empty string, so the next argument
  // isn't taken in its place.
  std::optional<std::string> inlineValue;

  // The next argument is taken as it stands, even if it looks like an option: "--play --headless"
  // names a play file "--headless".
  bool value(std::string& out, std::string& message) {
    if (inlineValue) {
      out = *inlineValue;
      return true;
    }
    if (index + 1 >= args.size()) {
      message = printableText(name) + " needs a value";
      return false;
    }
    out = args[++index];
    return true;
  }
};

// The end pointer must reach the terminator, so "4x" fails. A number too big for long comes back
// as the type's limit and falls to the range test. On failure `out` keeps its old value.
bool parseWhole(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// strtod also reads "inf" and "nan", hence the finiteness test. Exponents work: "1e3" is 1000
// seconds.
bool parseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v <= 0 || v > kMaxTimeoutSeconds) {
    return false;
  }
  out = v;
  return true;
}
}  // namespace

// Stops at the first bad argument, returning nothing and setting `message`; on success `message`
// is left alone. A repeated option overwrites the earlier one: "--scale 2 --scale 3" gives 3.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& message) {
  CommandLine line;
  OptionReader reader{args, 0, {}, {}};
  for (; reader.index < args.size(); ++reader.index) {
    const std::string& arg = args[reader.index];
    // Only the first '=' splits, so "--dir=a=b" gives the value "a=b".
    const size_t equals = arg.find('=');
    reader.name = arg.substr(0, equals);
    // The reader lives through the whole loop; without this reset, an option would pick up the
    // inline value of an earlier one.
    reader.inlineValue.reset();
    if (equals != std::string::npos) reader.inlineValue = arg.substr(equals + 1);
    const std::string& name = reader.name;
    // Each option whose branch below uses `value` must be listed here too, or its value would stay
    // empty and its "=VALUE" form be refused.
    const bool takesValue = name == "--dir" || name == "--play" || name == "--record" ||
                            name == "--trace" || name == "--shots" || name == "--timeout" ||
                            name == "--scale" || name == "--level-file" || name == "--level";
    if (reader.inlineValue && !takesValue) {
      message = printableText(name) + " takes no value";
      return std::nullopt;
    }
    std::string value;
    if (takesValue && !reader.value(value, message)) return std::nullopt;
    // An empty value has to be refused because the checks after the loop read an empty file name
    // as "option not given".
    if (takesValue && value.empty()) {
      message = printableText(name) + " needs a value";
      return std::nullopt;
    }
    if (name == "--dir") {
      line.gameDir = value;
    } else if (name == "--play") {
      line.playFile = value;
    } else if (name == "--record") {
      line.recordFile = value;
    } else if (name == "--trace") {
      line.traceFile = value;
    } else if (name == "--shots") {
      line.shotDir = value;
    } else if (name == "--timeout") {
      if (!parseSeconds(value, line.timeoutSeconds)) {
        message = "--timeout needs a positive number of seconds up to 1000000000, not \"" +
                  printableText(value) + "\"";
        return std::nullopt;
      }
    } else if (name == "--scale") {
      if (int scale = 0; parseWhole(value, 1, 16, scale)) {
        line.scale = scale;
      } else {
        message = "--scale needs a whole number from 1 to 16, not \"" + printableText(value) + "\"";
        return std::nullopt;
      }
    } else if (name == "--level-file") {
      // The length is counted in bytes: 12 pass, 13 are refused.
      if (value.size() > kLevelFileNameWidth || value.find('/') != std::string::npos) {
        message = "--level-file needs the name of a file in the game directory, at most " +
                  std::to_string(kLevelFileNameWidth) + " characters, not \"" + value + "\"";
        return std::nullopt;
      }
      line.levelFile = value;
    } else if (name == "--level") {
      // Starting at 1 leaves 0 free to mean that no level was asked for, which the pairing check
      // relies on.
      if (!parseWhole(value, 1, kMostLevel, line.level)) {
        message = "--level needs a whole number from 1 to " + std::to_string(kMostLevel) + ", not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (name == "--headless") {
      line.headless = true;
    } else if (name == "--fullscreen" || name == "--windowed") {
      // One branch sets both ways, so the later of the two options wins.
      line.fullscreen = name == "--fullscreen";
    } else if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error instead
      // of the help.
      line.help = true;
    } else if (name == "--version") {
      line.version = true;
    } else {
      // An unknown option with '=' was already turned away above, so here the argument and the
      // name are the same.
      message = "unknown option \"" + printableText(arg) + "\"";
      return std::nullopt;
    }
  }
  // Help and version need no valid combination: "--headless --help" is accepted without a play
  // file.
  if (line.help || line.version) return line;
  // True when just one of the pair was given. A file without a level compares false with true and
  // fails; both or neither compare equal and pass.
  if (line.levelFile.empty() != (line.level == 0)) {
    message = line.levelFile.empty() ? "--level needs --level-file FILE" : "--level-file needs --level N";
    return std::nullopt;
  }
  if (line.headless && line.playFile.empty()) {
    message = "--headless needs --play FILE";
    return std::nullopt;
  }
  return line;
}

// The limits and defaults here are typed by hand, not taken from the constants above, so a changed
// option or range must be edited in both places.
std::string usageText() {
  return "Usage: frostopia2 [OPTION]...\n"
         "Play Frostopia 2.\n"
         "\n"
         "  --dir DIR          the game directory (default: the current directory when it\n"
         "                     holds the game, otherwise the installed game)\n"
         "  --headless         no window and no audio; time runs free; needs --play\n"
         "  --play FILE        feed the keyboard from a play script\n"
         "  --record FILE      write every key event of this run as a play script\n"
         "  --trace FILE       write a trace of the run (JSON lines); - is standard output\n"
         "  --shots DIR        where the play script's shots go (default: the current\n"
         "                     directory); a shot names a plain file, never a path\n"
         "  --timeout SECONDS  headless: end the run at this virtual time (default 3600)\n"
         "  --level-file FILE  with --level N: play level N of FILE (a level file in the\n"
         "  --level N          game directory) alone, without the intro and the menus; the\n"
         "                     play script's times count from the level's first frame\n"
         "  --scale N          window size: N times 320 x 240 (default: the settings' scale)\n"
         "  --fullscreen       start in full screen (Alt+Enter or F11 toggles)\n"
         "  --windowed         start in a window\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "The window reads the player's settings from $XDG_CONFIG_HOME/frostopia2/settings.ini\n"
         "(by default ~/.config/frostopia2/settings.ini), lines of name = value, # comments;\n"
         "--scale, --fullscreen and --windowed win over it. frostopia2-setup --settings\n"
         "changes it.\n"
         "  scale = N                window size, 1 to 10 (default 3)\n"
         "  fullscreen = yes|no      start in full screen (default no)\n"
         "  volume = N               the speaker's loudness, 0 (silent) to 100 (default 100)\n"
         "  speaker = clean|pc       the speaker's sound: a clean square, or as a small PC\n"
         "                           speaker, without its lows and dull in its highs (default clean)\n"
         "  pause_when_away = yes|no stop the clock while the window is minimized or\n"
         "                           has lost the keyboard (default yes)\n"
         "  vsync = yes|no           show the pictures on the display's refresh through\n"
         "                           SDL's renderer: never torn, but heavier (default no)\n"
         "  bind.KEY = GAMEKEY       KEY (a character, Space, Tab, Backspace, Enter or Esc)\n"
         "                           also works as GAMEKEY: Up, Down, Left, Right, Enter or Esc;\n"
         "                           in names and number prompts it still types itself\n"
         "  pad.BUTTON = GAMEKEY     a gamepad button (a, b, x, y, back, start, leftshoulder,\n"
         "                           dpup, ...) works as GAMEKEY\n"
         "\n"
         "In the window, Pause (or the gamepad's Back) stops the game and goes on again;\n"
         "F12 saves a screenshot into the current directory.\n"
         "Exit status: 0 done, 1 error stop, 2 sound set-up left unset, 3 headless time limit,\n"
         "64 wrong command line.\n";
}

std::string versionText() { return "frostopia2 0.1.0\n"; }
