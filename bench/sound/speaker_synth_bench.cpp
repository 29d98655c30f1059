// Processor time of rendering the speaker: a long tune over the whole range
// of the game's octaves, rendered at 48 kHz in blocks the size of an audio
// callback's.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "host/common/speaker_synth.h"

namespace {

// Notes of octaves 0 to 6 in every length the game uses, back to back.
std::vector<SoundEntry> longTune() {
  constexpr int kOctaveSix[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                                  5920, 6272, 6645, 7040, 7459, 7902};
  std::vector<SoundEntry> entries;
  int64_t tick = 1;
  for (int round = 0; round < 4; ++round) {
    for (int octave = 0; octave <= 6; ++octave) {
      for (const int hz : kOctaveSix) {
        for (const int64_t ticks : {21, 42, 52, 105, 262}) {
          entries.push_back({(hz + (1 << (6 - octave)) / 2) >> (6 - octave), ticks, tick});
          tick += ticks;
          entries.push_back({0, ticks / 7, tick});
          tick += ticks / 7;
        }
      }
    }
  }
  return entries;
}

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

int main() {
  constexpr int kRate = 48000;
  constexpr int kBlock = 512;
  SpeakerSynth synth(kRate);
  const auto entries = longTune();
  for (const auto& e : entries) synth.addEntry(e);
  const int64_t samples = synth.sampleAt(soundTickStart(entries.back().endTick()));

  std::vector<float> block(kBlock);
  double checksum = 0;
  const double start = cpuSeconds();
  for (int64_t s = 0; s < samples; s += kBlock) {
    synth.render(s, block.data(), kBlock);
    checksum += block[0];
  }
  const double used = cpuSeconds() - start;
  const double audio = static_cast<double>(samples) / kRate;
  std::printf("speaker synth: %.1f s of tune (%zu entries) rendered at %d Hz in %.3f s CPU\n",
              audio, entries.size(), kRate, used);
  std::printf("  %.2f%% of one core while playing (checksum %.3f)\n", 100 * used / audio, checksum);
  return 0;
}
