#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/sound_queue.h"
#include "platform/virtual_time.h"

// Makes the speaker audible: renders the queue's entries, scheduled on the
// engine tick clock, as mono samples of a band-limited square wave (odd
// harmonics below the Nyquist limit, so high tones do not alias). Phase runs
// on across entries and the level ramps in about a millisecond, so entry
// boundaries do not click.
//
// Sample 0 falls at virtual time 0. The game thread adds entries while the
// audio thread renders; both calls are safe to make from different threads.
class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate, float volume = 0.2f);

  int sampleRate() const { return sampleRate_; }

  void addEntry(const SoundEntry& entry);  // entries come in queue order
  void clear();

  // The sample at which virtual time `t` falls, and the engine tick of a sample.
  int64_t sampleAt(VirtualTime t) const;
  int64_t tickOfSample(int64_t sample) const;

  // Renders `count` samples from sample index `startSample` on. Consecutive
  // calls continue the wave; entries that have finished are forgotten.
  void render(int64_t startSample, float* out, int count);
  void render(int64_t startSample, int16_t* out, int count);

 private:
  float nextSample(int64_t sample);
  void tuneTo(int hz);  // harmonic weights for a frequency
  double square(double phase) const;

  const int sampleRate_;
  const float volume_;
  const double rampStep_;  // level change per sample
  const double cutoffHz_;  // highest harmonic allowed
  std::mutex mutex_;
  std::deque<SoundEntry> entries_;
  int64_t renderedTick_ = 0;     // engine tick of the last sample rendered
  int hz_ = 0;                   // frequency sounding (kept while the level ramps down)
  double phase_ = 0;             // 0..1
  double level_ = 0;             // 0..1
  std::vector<double> weights_;  // weight of harmonic 2m + 1
  std::vector<float> scratch_;
};
