// The browser page's program: the game on the web host, set up from the
// page's address (play=NAME, sound=N, headless=1, trace=1).
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "formats/sound_config_file.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"
#include "host/web/web_storage.h"

namespace {
constexpr const char* kGameDir = "/game";             // packed with the page
constexpr const char* kScriptDir = "/run";            // where the page puts the play script
constexpr const char* kTraceFile = "/run/trace.jsonl";
constexpr const char* kSaveFile = "MIRDU.SAV";

// sound=N: the sound mode N (0 to 255), as if SOUND.CFG held it.
std::optional<int> soundMode(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int mode = std::stoi(text);
  return mode <= 255 ? std::optional<int>(mode) : std::nullopt;
}

std::string fileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "frostopia2: %s\n", message.c_str());
  page::showTrace(message, status);
  page::ended(status);
  return status;
}
}  // namespace

int main() {
  const std::string play = page::parameter("play");
  const std::string sound = page::parameter("sound");
  const bool trace = page::parameter("trace") == "1";
  WebRun run;
  run.fast = page::parameter("headless") == "1";
  if (run.fast && play.empty()) return fail("headless=1 needs play=NAME", 64);

  std::vector<std::string> args = {"--dir", kGameDir};
  if (!play.empty()) args.insert(args.end(), {"--play", std::string(kScriptDir) + "/" + play});
  if (trace) args.insert(args.end(), {"--trace", kTraceFile});

  // The sound mode of sound= is this run's only: the kept SOUND.CFG stays as it was.
  std::vector<std::string> kept;
  if (sound.empty()) {
    kept.emplace_back(kSoundConfigName);
  } else {
    const std::optional<int> mode = soundMode(sound);
    if (!mode) return fail("sound= takes a sound mode from 0 to 255", 64);
    if (const std::string failure = writeSoundConfig(kGameDir, static_cast<uint8_t>(*mode));
        !failure.empty()) {
      return fail(failure, 1);
    }
  }
  BrowserStorage storage(kGameDir, kept);
  storage.restore();
  page::mountSaveFile(std::string(kGameDir) + "/" + kSaveFile);

  const int status = runProgram(args, {{}, [&](const CommandLine&, const PlayerSettings&) {
                                          return std::make_unique<WebHost>(run, storage);
                                        }});
  storage.keep();
  if (trace) page::showTrace(fileText(kTraceFile), status);
  page::ended(status);
  return status;
}
