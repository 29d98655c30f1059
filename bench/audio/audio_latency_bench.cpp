// How far the speaker is behind the game: tones queued as the game queues
// them (after a retrace wait in the game loop, and in the middle of a menu's
// polling loop), each on a silent speaker, with virtual time held behind the
// wall clock as the window host holds it. Each is timed from the call that
// queues it to the audio callback that hands its first sample to the device,
// plus the length of the device's buffer. Needs an audio driver
// (SDL_AUDIODRIVER=dummy will do).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/sdl_speaker.h"
#include "platform/machine.h"

namespace {
using Clock = std::chrono::steady_clock;

// Virtual time never ahead of the wall clock: when the game would get ahead,
// it sleeps until the wall clock reaches the next refresh, as in the window.
class PacedHost final : public Host {
 public:
  explicit PacedHost(SpeakerOutput& speaker) : speaker_(speaker) {}
  void attach(Machine& /*machine*/) override {}
  VirtualTime advance(VirtualTime now, VirtualTime target) override {
    VirtualTime at = now;
    while (at < target) {
      const VirtualTime refresh = refreshStart(refreshAt(at) + 1);
      const VirtualTime step = std::min(target, refresh);
      if (step > wallTime()) std::this_thread::sleep_until(origin_ + std::chrono::nanoseconds(refresh));
      at = step;
      speaker_.reached(at);
    }
    return at;
  }
  bool runProgram(const std::string& /*path*/, const std::vector<std::string>& /*args*/) override {
    return false;
  }
  void soundQueued(const SoundEntry& entry) override {
    if (entry.hz != 0) queuedAt.push_back(Clock::now());
    speaker_.queued(entry);
  }
  std::vector<Clock::time_point> queuedAt;  // when each tone was queued

 private:
  VirtualTime wallTime() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - origin_).count();
  }
  SpeakerOutput& speaker_;
  const Clock::time_point origin_ = Clock::now();
};

// Wall-clock times at which the device was handed a sound after silence.
class Onsets {
 public:
  void see(const float* samples, int count) {
    const Clock::time_point now = Clock::now();
    bool onset = false;
    for (int i = 0; i < count; ++i) {
      if (samples[i] == 0.0f) {
        ++quiet_;
      } else {
        onset = onset || quiet_ >= kQuietBetweenTones;
        quiet_ = 0;
      }
    }
    if (!onset) return;
    std::lock_guard lock(mutex_);
    times_.push_back(now);
  }
  std::vector<Clock::time_point> times() {
    std::lock_guard lock(mutex_);
    return times_;
  }

 private:
  static constexpr long kQuietBetweenTones = 4800;  // 0.1 s at 48 kHz: the tones lie further apart
  std::mutex mutex_;
  std::vector<Clock::time_point> times_;
  long quiet_ = kQuietBetweenTones;
};

struct Figures {
  double median = 0;
  double max = 0;
};

Figures figuresOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  return {ms[ms.size() / 2], ms.back()};
}

constexpr VirtualTime kPart = 12 * kSecond;  // each way of queueing runs this long

// The game loop: one frame per refresh, a short tone every 20 to 30 frames.
void gameLoopTones(Machine& machine, std::minstd_rand& random) {
  machine.sound.playTune("MB");
  const VirtualTime end = machine.now() + kPart;
  long nextTone = 0;
  for (long frame = 0; machine.now() < end; ++frame) {
    machine.waitForVerticalRetrace();
    machine.waitForBlanking();
    machine.readScanCode();
    if (frame == nextTone) {
      machine.sound.playTone(300 + static_cast<int>(random() % 1500), 0.1);
      nextTone = frame + 20 + static_cast<long>(random() % 11);
    }
  }
}

// A menu: polling the keyboard, a blip at any moment every 0.3 to 0.4 s.
void pollingLoopTones(Machine& machine, std::minstd_rand& random) {
  const VirtualTime end = machine.now() + kPart;
  VirtualTime nextTone = machine.now();
  while (machine.now() < end) {
    machine.pollKey();
    if (machine.now() >= nextTone) {
      machine.sound.playTune("MFO4A50");
      nextTone = machine.now() + kSecond * 3 / 10 + static_cast<VirtualTime>(random() % (kSecond / 10));
    }
  }
}
}  // namespace

int main() {
  SpeakerOutput speaker;
  if (!speaker.hasDevice()) {
    std::fprintf(stderr, "no audio device: %s\n", SDL_GetError());
    return 1;
  }
  Onsets onsets;
  speaker.listen([&](const float* samples, int count) { onsets.see(samples, count); });
  PacedHost host(speaker);
  Machine machine(host, std::filesystem::temp_directory_path());
  std::vector<Clock::time_point>& queuedAt = host.queuedAt;

  std::minstd_rand random(2026);
  struct Part {
    const char* name;
    std::function<void()> run;
    size_t tones = 0;
  };
  std::vector<Part> parts = {{"game loop", [&] { gameLoopTones(machine, random); }},
                             {"menu polling", [&] { pollingLoopTones(machine, random); }}};
  for (Part& part : parts) {
    part.run();
    part.tones = queuedAt.size();
  }
  machine.sleepSeconds(1);  // the last tone reaches the device

  const std::vector<Clock::time_point> heard = onsets.times();
  if (heard.size() != queuedAt.size()) {
    std::fprintf(stderr, "%zu tones queued, %zu heard\n", queuedAt.size(), heard.size());
    return 1;
  }
  std::vector<double> all;
  size_t first = 0;
  for (const Part& part : parts) {
    std::vector<double> ms;
    for (size_t i = first; i < part.tones; ++i) {
      ms.push_back(std::chrono::duration<double, std::milli>(heard[i] - queuedAt[i]).count() +
                   speaker.bufferSeconds() * 1000);
    }
    const Figures f = figuresOf(ms);
    std::printf("%s: %zu tones, median %.1f ms, max %.1f ms\n", part.name, ms.size(), f.median, f.max);
    all.insert(all.end(), ms.begin(), ms.end());
    first = part.tones;
  }
  std::printf("audio driver %s, device buffer %.1f ms\n", SDL_GetCurrentAudioDriver(),
              speaker.bufferSeconds() * 1000);
  const Figures f = figuresOf(all);
  std::printf("audio latency: median %.1f ms, max %.1f ms\n", f.median, f.max);
  return 0;
}
