// Measures the window host: the cost of presenting one frame, and the
// processor time of a screen that only polls the keyboard for 10 seconds.
// Needs a display (run_under_xvfb.sh starts a virtual one).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "host/command_line.h"
#include "host/sdl_host.h"
#include "platform/machine.h"

namespace {
using Clock = std::chrono::steady_clock;

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Cost {
  double wallMs;       // mean wall time of one call
  double processorMs;  // mean processor time of this process (all its threads) per call
};

// The cost of one call, each call on a changed screen.
Cost meanCost(int calls, Display& display, const std::function<void()>& work) {
  const double processorBefore = processorSeconds();
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) {
    display.frameBuffer()[i % display.frameBuffer().size()] ^= 1;
    display.setPaletteEntry(1, i % 64, 0, 0);
    work();
  }
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {wall / calls, (processorSeconds() - processorBefore) * 1000 / calls};
}

// Polls the keyboard for 10 s of virtual time and reports the processor time.
void pollFor(Machine& machine, const char* what, const std::function<void()>& eachPoll) {
  const double cpuBefore = processorSeconds();
  const auto wallBefore = Clock::now();
  const VirtualTime end = machine.now() + 10 * kSecond;
  long polls = 0;
  while (machine.now() < end) {
    eachPoll();
    machine.pollKey();
    ++polls;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  const double cpu = processorSeconds() - cpuBefore;
  std::printf("%s: %ld polls in %.2f s, processor time %.3f s = %.2f%% of one core\n", what, polls,
              wall, cpu, 100.0 * cpu / wall);
}

void drawTestPicture(Display& display) {
  for (int i = 0; i < 256; ++i) display.setPaletteEntry(i, i % 64, (i / 4) % 64, (255 - i) % 64);
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) display.setPixel(x, y, (x + y) % 256);
  }
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (argc > 1) line.scale = std::atoi(argv[1]);
  auto host = makeSdlHost(line);
  if (!host) return 1;
  Machine machine(*host, std::filesystem::temp_directory_path());
  Display& display = machine.display;
  display.textEcho = nullptr;
  constexpr int kCalls = 2000;

  display.enterGraphicsMode();
  drawTestPicture(display);
  const Cost texture = meanCost(kCalls, display, [&] { host->updateTexture(); });
  const Cost present = meanCost(kCalls / 4, display, [&] { host->present(); });
  display.enterTextMode();
  for (int row = 0; row < 24; ++row)
    display.printLine("The quick brown penguin slides over the lazy walrus.");
  const Cost textTexture = meanCost(kCalls, display, [&] { host->updateTexture(); });

  std::printf("window %d x %d (scale %d); milliseconds per frame, wall and processor\n",
              Display::kWidth * line.scale, Display::kWidth * line.scale * 3 / 4, line.scale);
  auto report = [](const char* what, const Cost& c) {
    std::printf("%-52s %7.3f  %7.3f\n", what, c.wallMs, c.processorMs);
  };
  report("graphics frame: palette lookup into the texture", texture);
  report("graphics frame: whole present (lookup, scaling, swap)", present);
  report("text screen: glyphs and colours into the texture", textTexture);

  // An idle screen: the game polls the keyboard and the clock, nothing else;
  // then the same with low tones playing all the while (the audio thread's
  // share is the difference).
  display.enterGraphicsMode();
  drawTestPicture(display);
  pollFor(machine, "idle polling screen", [] {});
  pollFor(machine, "the same, a tune playing", [&] {
    if (!machine.sound.busy()) machine.sound.playTune("MBO1C8D8E8F8G8A8B8O2C8");
  });
  return 0;
}
