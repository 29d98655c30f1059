// Replays a long play script headless and reports how fast the game loop
// runs: game frames per wall-clock second, and how many times real time
// (70 frames a second) that is. run_callgrind.sh adds instructions per frame.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_program.h"
#include "formats/sound_config_file.h"
#include "host/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

// User plus system time of this process so far, over all its threads. Only the difference between
// two calls is of use.
double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the trace lines that hold the frame event, matched as exact text without spaces around
// the colon. A trace that can't be opened gives 0.
long countFrames(const fs::path& trace) {
  std::ifstream in(trace);
  long frames = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"frame\"") != std::string::npos) ++frames;
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path script = argc > 1 ? fs::path(argv[1]) : fs::path(FROSTOPIA_BENCH_SCRIPT);
  // The process id keeps runs at the same time out of each other's directory.
  const fs::path dir =
      fs::temp_directory_path() / ("frostopia2-bench-game-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // The run gets its own copy, so the sound setting and the trace written below leave the game's
  // directory untouched.
  fs::copy(FROSTOPIA_GAME_DIR, dir, fs::copy_options::recursive);
  if (const std::string failure = writeSoundConfig(dir, soundModeOf(SoundChoice::Speaker));
      !failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  const fs::path trace = dir / "bench.trace";

  // Both clocks start after the copying, so setup isn't timed.
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = processorSeconds();
  const int status = runProgram(
      {"--headless", "--dir", dir.string(), "--play", script.string(), "--trace", trace.string()},
      {makeHeadlessHost, {}});
  const double cpu = processorSeconds() - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The trace lies inside the directory removed next, so it must be counted first.
  const long frames = countFrames(trace);
  fs::remove_all(dir);

  std::printf("exit status            %d\n", status);
  std::printf("game frames            %ld (%.1f s of play at 70 frames a second)\n", frames,
              frames / 70.0);
  std::printf("wall time              %.3f s (processor %.3f s), whole run with menus\n", wall,
              cpu);
  // Menu time counts in the divisor too: 7000 frames in 2 s give 3500 a second, 50 times real
  // time.
  std::printf("frames per second      %.0f\n", frames / wall);
  std::printf("times real time        %.0f\n", frames / wall / 70.0);
  return status == 0 ? 0 : 1;
}
