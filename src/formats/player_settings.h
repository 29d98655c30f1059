#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/speaker_voice.h"
#include "platform/keyboard.h"

// Keys of the keyboard and gamepad buttons that the player made work as one
// of the game's keys.
struct InputBindings {
  // A key of the keyboard that also works as one of the game's keys.
  struct KeyBinding {
    Key key;      // the key itself (unshifted), matched by its make code
    Key gameKey;  // Up, Down, Left, Right, Enter or Esc
  };
  // A gamepad button (by its SDL name: a, b, x, y, back, start, dpup...)
  // working as one of the game's keys.
  struct PadBinding {
    std::string button;
    Key gameKey;
  };

  std::vector<KeyBinding> keys;
  std::vector<PadBinding> pad;

  // `key` as the game gets it: standing for a game key when it is bound.
  Key bound(const Key& key) const;
  // The game key a gamepad button is bound to, if it is.
  std::optional<Key> padKey(std::string_view button) const;
};

// The player's own choices, kept between runs in settings.ini: lines of
// `name = value`, `#` comments, names in any letter case. A setting the file
// leaves out keeps its default.
struct PlayerSettings {
  int scale = 3;  // the window is scale x 320 by scale x 240; 1 to 10
  bool fullscreen = false;
  int volume = 100;  // the speaker's loudness: 0 (silent) to 100
  SpeakerVoice speaker = SpeakerVoice::Clean;  // `clean` or `pc`
  bool pauseWhenAway = true;  // the clock stops while the window is away
  bool vsync = false;  // pictures on the display's refresh, through SDL's renderer
  InputBindings bindings;
};

// A word that a setting takes, and the value it stands for.
struct SettingWord {
  std::string_view word;
  int value = 0;
};

// A setting that holds one value: a whole number from `low` to `high`, or
// one of a few words (yes/no, clean/pc).
struct ValueSetting {
  std::string_view name;  // as settings.ini writes it
  int low = 0, high = 0;
  std::span<const SettingWord> words;  // none for a number
  int (*get)(const PlayerSettings&) = nullptr;
  void (*set)(PlayerSettings&, int) = nullptr;

  // The value as settings.ini writes it: the number, or its word.
  std::string text(int value) const;
  // "1 to 10", "yes or no", "clean or pc".
  std::string range() const;
};

// scale, fullscreen, volume, speaker, pause_when_away and vsync, in that order.
extern const std::array<ValueSetting, 6> kValueSettings;

// A line that is not a good setting, left out.
struct SettingsProblem {
  int line = 0;
  std::string what;
};

// The settings of a file's text; a later line for the same setting wins.
PlayerSettings parseSettings(std::string_view text, std::vector<SettingsProblem>& problems);

// $XDG_CONFIG_HOME/frostopia2/settings.ini, or ~/.config/frostopia2/settings.ini;
// nothing when neither variable gives a place.
std::optional<std::filesystem::path> settingsFilePath();

// The settings in `file` (none when it does not exist). Each problem is
// written to standard error as "FILE:LINE: what".
PlayerSettings loadSettings(const std::filesystem::path& file);

// `text` with the named settings set: the last line of each is changed in
// place, the others and every comment kept, new ones added at the end.
std::string withSettings(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& values);

// Writes the whole file through the atomic write (see AtomicFile), making its
// directory when missing. Returns an empty string, or what went wrong; the
// old file stays whole on failure.
std::string writeSettingsFile(const std::filesystem::path& file, std::string_view text);
