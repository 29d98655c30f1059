#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "formats/speaker_voice.h"
#include "host/common/speaker_cone.h"
#include "platform/sound_queue.h"
#include "platform/virtual_time.h"

// Makes the speaker audible: renders the queue's entries, scheduled on the
// engine tick clock, as mono samples of a band-limited square wave (odd
// harmonics below the Nyquist limit, so high tones do not alias). Phase runs
// on across entries and the level ramps in about a millisecond, so entry
// boundaries do not click. Each tone sounds at the pitch the speaker's timer
// can make (its clock divided by a whole number); the Pc voice then passes it
// through a small speaker's cone.
//
// Sample 0 falls at virtual time 0. Not shared between threads by itself:
// SpeakerStream serialises the game's entries and the device's rendering.
class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate, SpeakerVoice voice = SpeakerVoice::Clean);

  int sampleRate() const { return sampleRate_; }
  // The frequency the speaker's timer makes of `hz`: its clock divided by the
  // nearest whole number.
  static double timerPitch(int hz);

  void addEntry(const SoundEntry& entry);  // entries come in queue order
  // Entries not yet forgotten: the one sounding (or just over) first.
  const std::deque<SoundEntry>& entries() const { return entries_; }
  // While muted no tone sounds: the level ramps down as at the end of a tone.
  void setMuted(bool muted) { muted_ = muted; }
  bool quiet() const { return level_ == 0 && !ringing_; }

  // The sample at which virtual time `t` falls, the engine tick of a sample,
  // and the first sample of an engine tick.
  int64_t sampleAt(VirtualTime t) const;
  int64_t tickOfSample(int64_t sample) const;
  int64_t firstSampleOf(int64_t tick) const;

  // Renders `count` samples from sample index `startSample` on. Consecutive
  // calls continue the wave, also where `startSample` does not follow on from
  // the last call; entries that have finished are forgotten.
  void render(int64_t startSample, float* out, int count);
  void render(int64_t startSample, int16_t* out, int count);
  // Renders `count` samples spread evenly over the `span` sample indices
  // from `startSample` on: a few are skipped or made twice, so the wave
  // plays a little faster or slower with its phase and level unbroken.
  void renderSpread(int64_t startSample, int64_t span, float* out, int count);

 private:
  float nextSample(int64_t sample);
  void tuneTo(int hz);  // the timer's pitch and harmonic weights for a frequency
  double square(double phase) const;

  const int sampleRate_;
  const double rampStep_;  // level change per sample
  const double cutoffHz_;  // highest harmonic allowed
  std::deque<SoundEntry> entries_;
  bool muted_ = false;
  std::optional<SpeakerCone> cone_;  // the Pc voice's
  bool ringing_ = false;             // the cone rings on after the level is down
  int hz_ = 0;                   // frequency asked for (kept while the level ramps down)
  double pitch_ = 0;             // the frequency the timer makes of it
  double phase_ = 0;             // 0..1
  double level_ = 0;             // 0..1
  std::vector<double> weights_;  // weight of harmonic 2m + 1
  std::vector<float> scratch_;
};
