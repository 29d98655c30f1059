// Measures the window host: the cost of presenting a frame, and the
// processor time of a screen that only polls the keyboard for 10 seconds.
// Needs a display (run_under_xvfb.sh starts a virtual one).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "host/sdl/sdl_host.h"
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

// The cost of one present, `change` making the screen differ before each.
Cost meanCost(int calls, const std::function<void(int)>& change, WindowHost& host) {
  const double processorBefore = processorSeconds();
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) {
    change(i);
    host.present();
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
  WindowHostOptions options;
  if (argc > 1) options.scale = std::atoi(argv[1]);
  auto host = makeSdlHost(options);
  if (!host) return 1;
  Machine machine(*host, std::filesystem::temp_directory_path());
  Display& display = machine.display;
  constexpr int kCalls = 2000;

  display.enterGraphicsMode();
  drawTestPicture(display);
  const Cost whole = meanCost(kCalls / 4, [&](int) {
    for (uint8_t& p : display.frameBuffer()) p ^= 1;
  }, *host);
  const Cost sprite = meanCost(kCalls, [&](int i) {  // a 16 x 24 block one pixel further each time
    const int x = i % (Display::kWidth - 17), y = 100;
    display.fillBox(x, y, x, y + 23, 0);
    display.fillBox(x + 1, y, x + 16, y + 23, 15);
  }, *host);
  display.fillBox(0, 0, 319, 199, 1);
  display.fillBox(100, 20, 101, 180, 254);
  const Cost beam = meanCost(kCalls, [&](int i) { display.setPaletteEntry(254, i % 64, 63, 0); }, *host);
  display.enterTextMode();
  for (int row = 0; row < 24; ++row)
    display.printLine("The quick brown penguin slides over the lazy walrus.");
  const Cost text = meanCost(kCalls / 4, [&](int i) {
    display.moveTextCursor(25, 1);
    display.printText(i % 2 ? "A" : "B");
  }, *host);

  std::printf("window %d x %d (scale %d); milliseconds per present, wall and processor\n",
              Display::kWidth * options.scale, Display::kWidth * options.scale * 3 / 4, options.scale);
  auto report = [](const char* what, const Cost& c) {
    std::printf("%-52s %7.3f  %7.3f\n", what, c.wallMs, c.processorMs);
  };
  report("graphics frame, every pixel changed", whole);
  report("graphics frame, a 16 x 24 block moved", sprite);
  report("graphics frame, one palette entry changed", beam);
  report("text screen, one cell changed", text);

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
