/*
 * Reads settings text into a PlayerSettings and edits such text in place. parseSettings feeds
 * numbered lines to one Reader, which splits each line and sends it by name to the table of single
 * values, the key bindings or the gamepad bindings; a line that fails adds a problem and changes
 * no setting. kValueSettings pairs each name with its limits or words and with the functions that
 * get and set its field. withSettings finds lines with the same splitter, so reading and editing
 * agree on what a setting is.
 */
#include "formats/player_settings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "formats/atomic_file.h"
#include "platform/letter_case.h"
#include "platform/printable_text.h"
#include "platform/text_file.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kBind = "bind.";
constexpr std::string_view kPad = "pad.";
constexpr const char* kGameKeys = "Up, Down, Left, Right, Enter or Esc";
// In lower case, because pad() lowers the name from the file and then compares exactly.
constexpr std::array<std::string_view, 15> kPadButtons = {
    "a",         "b",          "x",           "y",            "back",
    "guide",     "start",      "leftstick",   "rightstick",   "leftshoulder",
    "rightshoulder", "dpup",   "dpdown",      "dpleft",       "dpright"};
// Keys with a name rather than a character that may be bound.
constexpr std::array<std::string_view, 5> kNamedKeys = {"Space", "Tab", "Backspace", "Enter",
                                                        "Esc"};

std::string_view trimmed(std::string_view s) {
  // The carriage return counts as a blank, so lines with CR LF ends read like those with LF.
  const size_t first = s.find_first_not_of(" \t\r");
  // Nothing but blanks: substr() would throw if it were given npos as its start.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  // tolower() is undefined for negative values, which a plain char can hold for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameLetters(s.substr(0, prefix.size()), prefix);
}

// One line taken apart: blank or comment, or a name and its value.
struct SettingLine {
  bool empty = true;
  bool hasEquals = false;
  std::string_view name, value;
};

// A `#` at the start of a line or after a blank starts a comment, so that
// `bind.# = Up` binds the # key.
SettingLine splitLine(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // A # behind any other character stays: `volume = 5#0` has the value `5#0`, which then fails
    // as a number.
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      line = line.substr(0, i);
      break;
    }
  }
  line = trimmed(line);
  SettingLine out;
  if (line.empty()) return out;
  out.empty = false;
  // The key of a binding may itself be "=".
  const size_t from = startsWith(line, kBind) ? kBind.size() + 1 : 0;
  // In `bind.= = Up` the search starts at 6, past the key's own = at 5, and splits at the one at
  // 7. Other names are searched from 0, so their value may contain further = signs.
  const size_t equals = line.find('=', std::min(from, line.size()));
  out.name = trimmed(line.substr(0, equals));
  if (equals == std::string_view::npos) return out;
  out.hasEquals = true;
  out.value = trimmed(line.substr(equals + 1));
  return out;
}

std::string quoted(std::string_view s) { return "\"" + printableText(s) + "\""; }

bool wholeNumber(std::string_view text, int lo, int hi, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so `3x` fails, as do `+3` and a number too big for int. `out`
  // is written only on success.
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The key a binding names: one character (its key, unshifted) or a key name.
std::optional<Key> bindableKey(std::string_view name) {
  if (name.size() == 1) return unshiftedKey(name[0]);
  for (const std::string_view named : kNamedKeys) {
    if (sameLetters(name, named)) return keyByName(named);
  }
  return std::nullopt;
}

// Collects the settings line by line. Problems go to the caller's vector, held by reference, which
// must outlive the Reader.
class Reader {
 public:
  explicit Reader(std::vector<SettingsProblem>& problems) : problems_(problems) {}

  void line(int lineNumber, std::string_view text) {
    // Set before anything can fail, since problem() takes its line number from here.
    number_ = lineNumber;
    const SettingLine l = splitLine(text);
    if (l.empty) return;
    if (!l.hasEquals) return problem("not a setting (name = value): " + quoted(trimmed(text)));
    if (l.name.empty()) return problem("a setting needs a name before \"=\"");
    if (l.value.empty()) return problem(printableText(l.name) + " needs a value");
    const std::string name = lowerCase(l.name);
    for (const ValueSetting& s : kValueSettings) {
      if (name == s.name) return value(l, s);
    }
    // bind() and pad() get the line as written, not the lowered name, so their messages quote what
    // the player typed. The prefix match here is what lets them cut the prefix off without a
    // length check.
    if (startsWith(name, kBind)) return bind(l);
    if (startsWith(name, kPad)) return pad(l);
    problem("unknown setting " + quoted(l.name));
  }

  PlayerSettings settings;

 private:
  void problem(std::string what) { problems_.push_back({number_, std::move(what)}); }

  void value(const SettingLine& l, const ValueSetting& s) {
    // No words means a number within low and high; otherwise the value must be one of the words,
    // in any letter case.
    if (s.words.empty()) {
      int v = 0;
      if (!wholeNumber(l.value, s.low, s.high, v)) {
        return problem(printableText(l.name) + " must be a whole number from " +
                       std::to_string(s.low) + " to " + std::to_string(s.high) + ", not " +
                       quoted(l.value));
      }
      return s.set(settings, v);
    }
    for (const SettingWord& w : s.words) {
      if (sameLetters(l.value, w.word)) return s.set(settings, w.value);
    }
    problem(printableText(l.name) + " must be " + s.range() + ", not " + quoted(l.value));
  }

  // Reports a bad name itself, so callers only have to return when they get nothing.
  std::optional<Key> gameKey(const SettingLine& l) {
    const auto key = gameKeyByName(l.value);
    if (!key) problem(printableText(l.name) + " must be " + kGameKeys + ", not " + quoted(l.value));
    return key;
  }

  void bind(const SettingLine& l) {
    const std::string_view keyName = l.name.substr(kBind.size());
    // Arrows are not in kNamedKeys, so bindableKey() would call them unknown; checking them first
    // gives the real reason.
    for (const char* arrow : {"Up", "Down", "Left", "Right"}) {
      if (sameLetters(keyName, arrow)) {
        return problem(printableText(l.name) + ": the arrow keys always keep their own meaning");
      }
    }
    const auto key = bindableKey(keyName);
    if (!key) return problem("unknown key " + quoted(keyName) + " in " + printableText(l.name));
    const auto target = gameKey(l);
    if (!target) return;
    // One binding is kept for each make code, and the later line wins. The old one goes only after
    // both names proved good, so a bad later line leaves it in force.
    std::erase_if(settings.bindings.keys, [&](const auto& b) { return b.key.make == key->make; });
    settings.bindings.keys.push_back({*key, *target});
  }

  void pad(const SettingLine& l) {
    const std::string button = lowerCase(l.name.substr(kPad.size()));
    bool known = false;
    for (const std::string_view b : kPadButtons) known = known || b == button;
    if (!known) return problem("unknown gamepad button " + quoted(l.name.substr(kPad.size())));
    const auto target = gameKey(l);
    if (!target) return;
    // As in bind(), the later line for a button replaces the earlier one.
    std::erase_if(settings.bindings.pad, [&](const auto& b) { return b.button == button; });
    settings.bindings.pad.push_back({button, *target});
  }

  std::vector<SettingsProblem>& problems_;
  int number_ = 0;
};

// The table below holds spans into these arrays, so they must live as long as it does. range()
// lists the words in this order: "yes or no".
constexpr std::array<SettingWord, 2> kYesNo = {{{"yes", 1}, {"no", 0}}};
constexpr std::array<SettingWord, 2> kVoices = {
    {{"clean", static_cast<int>(SpeakerVoice::Clean)}, {"pc", static_cast<int>(SpeakerVoice::Pc)}}};
}  // namespace

// Each row gives name, low, high, words, get and set. Rows with words leave the limits at 0,
// unread. The setters store what they get without checking it, so a caller must check the range
// first, as Reader::value() does.
const std::array<ValueSetting, 6> kValueSettings = {{
    {"scale", 1, 10, {}, [](const PlayerSettings& p) { return p.scale; },
     [](PlayerSettings& p, int v) { p.scale = v; }},
    {"fullscreen", 0, 0, kYesNo, [](const PlayerSettings& p) { return int{p.fullscreen}; },
     [](PlayerSettings& p, int v) { p.fullscreen = v != 0; }},
    {"volume", 0, 100, {}, [](const PlayerSettings& p) { return p.volume; },
     [](PlayerSettings& p, int v) { p.volume = v; }},
    {"speaker", 0, 0, kVoices, [](const PlayerSettings& p) { return static_cast<int>(p.speaker); },
     [](PlayerSettings& p, int v) { p.speaker = static_cast<SpeakerVoice>(v); }},
    {"pause_when_away", 0, 0, kYesNo, [](const PlayerSettings& p) { return int{p.pauseWhenAway}; },
     [](PlayerSettings& p, int v) { p.pauseWhenAway = v != 0; }},
    {"vsync", 0, 0, kYesNo, [](const PlayerSettings& p) { return int{p.vsync}; },
     [](PlayerSettings& p, int v) { p.vsync = v != 0; }},
}};

// A value that no word stands for comes out as digits.
std::string ValueSetting::text(int value) const {
  for (const SettingWord& w : words) {
    if (w.value == value) return std::string(w.word);
  }
  return std::to_string(value);
}

std::string ValueSetting::range() const {
  if (words.empty()) return std::to_string(low) + " to " + std::to_string(high);
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    // The last word gets " or " and those between get a comma: two words give "yes or no", three
    // would give "a, b or c".
    out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i].word);
  }
  return out;
}

Key InputBindings::bound(const Key& key) const {
  // A key that already stands for another passes unchanged, so a key sent through twice is not
  // bound again.
  if (!key.boundTo.empty()) return key;
  for (const KeyBinding& b : keys) {
    if (b.key.make == key.make) return boundKey(key, b.gameKey);
  }
  return key;
}

std::optional<Key> InputBindings::padKey(std::string_view button) const {
  for (const PadBinding& b : pad) {
    // An exact comparison: pad() stores names in lower case, so `button` must come in lower case
    // too.
    if (b.button == button) return b.gameKey;
  }
  return std::nullopt;
}

PlayerSettings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems) {
  Reader reader(problems);
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    reader.line(++number, text.substr(0, end));
    // A last line without a line end must stop the loop here: npos + 1 wraps to 0, and substr(0)
    // would give the same text for ever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return reader.settings;
}

std::optional<fs::path> settingsFilePath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative path is passed over, as if the variable were not set, and HOME is tried.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "frostopia2" / "settings.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".config" / "frostopia2" / "settings.ini";
  return std::nullopt;
}

PlayerSettings loadSettings(const fs::path& file) {
  const SmallFileRead read = readTextFile(file);
  // No file is the normal case for a player who changed nothing, so it gets the defaults without a
  // message; a refused file gets them with one.
  if (read.status == SmallFileRead::Status::Missing) return {};
  if (read.status == SmallFileRead::Status::Refused) {
    std::fprintf(stderr, "%s %s; the default settings are used\n", file.c_str(), read.problem.c_str());
    return {};
  }
  std::vector<SettingsProblem> problems;
  PlayerSettings settings = parseSettings(read.bytes, problems);
  for (const SettingsProblem& p : problems) {
    std::fprintf(stderr, "%s:%d: %s; left out\n", file.c_str(), p.line, p.what.c_str());
  }
  return settings;
}

std::string withSettings(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> lines;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  for (const auto& [name, value] : values) {
    const std::string line = name + " = " + value;
    // lines.size() stands for "not found".
    size_t last = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
      const SettingLine l = splitLine(lines[i]);
      // The last match is the one to change, because parseSettings lets later lines win. A
      // commented-out `# volume = 5` splits as empty and is not taken for the setting.
      if (l.hasEquals && sameLetters(l.name, name)) last = i;
    }
    if (last < lines.size()) {
      lines[last] = line;
    } else {
      lines.push_back(line);
    }
  }
  std::string out;
  // Every line gets a line end, so a text that lacked its final one gains it.
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string writeSettingsFile(const fs::path& file, std::string_view text) {
  std::error_code ec;
  // AtomicFile puts its temporary beside the target and makes no directories, so this comes first.
  fs::create_directories(file.parent_path(), ec);  // a failure shows in the write
  return writeFileAtomically(file, text);
}
