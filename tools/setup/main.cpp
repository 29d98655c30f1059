// frostopia2-setup: the game's sound set-up. Asks which sound device the game
// uses (in the terminal, or in a window of its own when there is none) and
// writes SOUND.CFG into the game directory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "sound_config_file.h"
#include "terminal_prompt.h"
#ifdef FROSTOPIA_SETUP_WINDOW
#include "window_prompt.h"
#endif

namespace {

constexpr int kWritten = 0;
constexpr int kNothingWritten = 1;
constexpr int kCannotWrite = 2;
constexpr int kUsage = 64;

constexpr const char* kUsageText =
    "Usage: frostopia2-setup [--dir DIR] [--speaker | --silent]\n"
    "Chooses the sound of Frostopia 2 and writes SOUND.CFG into DIR (default: .).\n"
    "  --speaker   the PC speaker plays music and effects, without asking\n"
    "  --silent    no sound, without asking\n"
    "Without either it asks in the terminal, or in a window when there is no\n"
    "terminal. With neither (or FROSTOPIA_HEADLESS=1) it writes nothing.\n";

struct Options {
  std::filesystem::path dir = ".";
  std::optional<SoundChoice> choice;
};

#ifdef FROSTOPIA_SETUP_WINDOW
bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}
#endif

std::optional<SoundChoice> ask() {
  if (const char* headless = std::getenv("FROSTOPIA_HEADLESS");
      headless != nullptr && std::strcmp(headless, "1") == 0) {
    return std::nullopt;
  }
  if (isatty(STDIN_FILENO)) return askInTerminal(std::cin, std::cout);
#ifdef FROSTOPIA_SETUP_WINDOW
  if (environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY")) return askInWindow();
#endif
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      options.dir = argv[++i];
    } else if (arg == "--speaker") {
      options.choice = SoundChoice::Speaker;
    } else if (arg == "--silent") {
      options.choice = SoundChoice::Silent;
    } else if (arg == "--help") {
      std::cout << kUsageText;
      return kWritten;
    } else {
      std::cerr << "frostopia2-setup: unknown option " << arg << "\n" << kUsageText;
      return kUsage;
    }
  }
  if (!options.choice) options.choice = ask();
  if (!options.choice) {
    std::cerr << "frostopia2-setup: no sound device chosen; SOUND.CFG is left as it was\n";
    return kNothingWritten;
  }
  if (const std::string failure = writeSoundConfig(options.dir, *options.choice);
      !failure.empty()) {
    std::cerr << "frostopia2-setup: " << failure << "\n";
    return kCannotWrite;
  }
  return kWritten;
}
