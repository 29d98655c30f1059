// frostopia2-setup: the game's sound set-up. Asks which sound device the game
// uses (in the terminal, or in a window of its own when there is none) and
// writes SOUND.CFG into the game directory. Beside it, or alone with
// --settings, it changes the player's settings file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "formats/player_settings.h"
#include "platform/printable_text.h"
#include "settings_form.h"
#include "formats/sound_config_file.h"
#include "terminal_prompt.h"
#ifdef FROSTOPIA_SETUP_WINDOW
#include "window_prompt.h"
#endif

namespace {

// Exit statuses for scripts: they tell a player who chose nothing (1) from a file that could not
// be written (2).
constexpr int kWritten = 0;
constexpr int kNothingWritten = 1;
constexpr int kCannotWrite = 2;
constexpr int kUsage = 64;

constexpr const char* kUsageText =
    "Usage: frostopia2-setup [--dir DIR] [--speaker | --silent | --settings]\n"
    "Chooses the sound of Frostopia 2 and writes SOUND.CFG into DIR (default: .).\n"
    "  --speaker   the PC speaker plays music and effects, without asking\n"
    "  --silent    no sound, without asking\n"
    "  --settings  only the player's settings (window size, full screen, speaker\n"
    "              volume, pause when away), saved in\n"
    "              $XDG_CONFIG_HOME/frostopia2/settings.ini (~/.config/frostopia2/)\n"
    "Otherwise it asks in the terminal, or in a window when there is no\n"
    "terminal, and offers the player's settings beside the sound. With neither\n"
    "(or FROSTOPIA_HEADLESS=1) it writes nothing.\n";

// An empty choice means that the player has to be asked.
struct Options {
  std::filesystem::path dir = ".";
  std::optional<SoundChoice> choice;
  bool settingsOnly = false;
};

#ifdef FROSTOPIA_SETUP_WINDOW
// A variable that is set but empty counts as not set.
bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
#endif

// Window is returned only in a build that has the window code; elsewhere a missing terminal leads
// to Nobody.
enum class Asking { Nobody, Terminal, Window };

// Where the player can be asked.
Asking howToAsk() {
  // Tested first, so it wins over a terminal and a display. Only the exact value 1 counts.
  if (const char* headless = std::getenv("FROSTOPIA_HEADLESS");
      headless != nullptr && std::strcmp(headless, "1") == 0) {
    return Asking::Nobody;
  }
  // Standard input is what matters, as the answers are read from it. With input redirected, a
  // desktop session still gets the window.
  if (isatty(STDIN_FILENO)) return Asking::Terminal;
#ifdef FROSTOPIA_SETUP_WINDOW
  if (environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY")) return Asking::Window;
#endif
  return Asking::Nobody;
}

// Asks the player where that can be done; `nobody` when it cannot.
template <class Answer, class InTerminal, class InWindow>
Answer ask(InTerminal inTerminal, [[maybe_unused]] InWindow inWindow, Answer nobody) {
  // Only the callable for the chosen place runs. Both must return Answer, which is deduced from
  // `nobody`. Without the window code its case is not compiled, and the default returns `nobody`.
  switch (howToAsk()) {
    case Asking::Terminal:
      return inTerminal();
#ifdef FROSTOPIA_SETUP_WINDOW
    case Asking::Window:
      return inWindow();
#endif
    default:
      return nobody;
  }
}

// The form goes along because the player's settings are offered beside the sound. An empty result
// means that no device was chosen, and main then leaves SOUND.CFG alone.
std::optional<SoundChoice> askSound(SettingsForm& form) {
  return ask([&] { return askInTerminal(std::cin, std::cout, form); },
             [&] {
#ifdef FROSTOPIA_SETUP_WINDOW
               return askInWindow(form);
#else
               // Not reached in this build, but the lambda still needs a return of the right type
               // to compile.
               return std::optional<SoundChoice>();
#endif
             },
             std::optional<SoundChoice>());
}

// False covers both a player who did not confirm and a place where nobody can be asked;
// changeSettings saves nothing in either case.
bool askSettings(SettingsForm& form) {
  return ask([&] { return askSettingsInTerminal(std::cin, std::cout, form); },
             [&] {
#ifdef FROSTOPIA_SETUP_WINDOW
               return askSettingsInWindow(form);
#else
               return false;
#endif
             },
             false);
}

// --settings: asks and saves; the exit status.
int changeSettings(SettingsForm& form) {
  // Checked before asking, since save refuses an unreadable file and the player's answers would be
  // wasted.
  if (!form.unreadable().empty()) {
    std::cerr << "frostopia2-setup: " << form.unreadable() << "; it is left as it was\n";
    return kNothingWritten;
  }
  if (!askSettings(form)) {
    std::cerr << "frostopia2-setup: no settings taken; " << form.file().string()
              << " is left as it was\n";
    return kNothingWritten;
  }
  // An empty text means success. Saving reads the file again, so it can fail although the form
  // loaded well.
  if (const std::string failure = form.save(); !failure.empty()) {
    std::cerr << "frostopia2-setup: " << failure << "\n";
    return kCannotWrite;
  }
  std::cout << "Settings saved in " << form.file().string() << "\n";
  return kWritten;
}

}  // namespace

// Options are read first, then the settings file is located, and only then is anybody asked. With
// --settings the run ends before the sound part, so SOUND.CFG stays untouched even if --speaker is
// given too.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A --dir without a directory after it fails this test and ends as an unknown option.
    if (arg == "--dir" && i + 1 < argc) {
      options.dir = argv[++i];
    } else if (arg == "--speaker") {
      // --speaker and --silent set the same field, so the later one counts.
      options.choice = SoundChoice::Speaker;
    } else if (arg == "--silent") {
      options.choice = SoundChoice::Silent;
    } else if (arg == "--settings") {
      options.settingsOnly = true;
    } else if (arg == "--help") {
      std::cout << kUsageText;
      return kWritten;
    } else {
      std::cerr << "frostopia2-setup: unknown option " << printableText(arg) << "\n" << kUsageText;
      return kUsage;
    }
  }
  const std::optional<std::filesystem::path> settingsFile = settingsFilePath();
  // Without a place for settings only --settings has to stop; the sound can still be chosen, as
  // SOUND.CFG goes into the game directory.
  if (!settingsFile) {
    std::cerr << "frostopia2-setup: neither XDG_CONFIG_HOME nor HOME says where settings go\n";
    if (options.settingsOnly) return kCannotWrite;
  }
  // The form needs some path to load from, so without a settings directory it gets a name relative
  // to the current one.
  SettingsForm form(settingsFile.value_or("settings.ini"));
  if (options.settingsOnly) return changeSettings(form);
  // A choice made by option skips the questions altogether, which lets the program run unattended.
  if (!options.choice) options.choice = askSound(form);
  if (!options.choice) {
    std::cerr << "frostopia2-setup: no sound device chosen; SOUND.CFG is left as it was\n";
    return kNothingWritten;
  }
  if (const std::string failure = writeSoundConfig(options.dir, soundModeOf(*options.choice));
      !failure.empty()) {
    std::cerr << "frostopia2-setup: " << failure << "\n";
    return kCannotWrite;
  }
  return kWritten;
}
