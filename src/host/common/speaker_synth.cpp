/*
 * Renders sound entries sample by sample. Each sample index is turned into an engine tick, which
 * drops finished entries and decides whether the front one sounds; that moves the level up or
 * down, and the level scales a square wave summed from harmonics, passed through the cone if there
 * is one. Phase, level and cone state carry over from sample to sample, so output depends on the
 * calls made before.
 */
#include "host/common/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kRampSeconds = 0.001;
constexpr double kCutoffShare = 0.45;  // of the sample rate
// The speaker's timer counts down from a whole number at this rate.
constexpr double kTimerHz = 1193182;
// The wave's level; the cone's ringing after an edge stays well below full scale.
constexpr double kLevel = 0.2;
}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate, SpeakerVoice voice)
    : sampleRate_(sampleRate),
      rampStep_(1.0 / std::max(1.0, kRampSeconds * sampleRate)),
      cutoffHz_(kCutoffShare * sampleRate) {
  if (voice == SpeakerVoice::Pc) cone_.emplace(sampleRate);
}

void SpeakerSynth::addEntry(const SoundEntry& entry) {
  if (entry.ticks > 0) entries_.push_back(entry);
}

// Whole seconds and the remainder are scaled apart to keep the products small: 1.5 s at 48000
// gives 48000 + 24000 = 72000.
int64_t SpeakerSynth::sampleAt(VirtualTime t) const {
  return t / kSecond * sampleRate_ + t % kSecond * sampleRate_ / kSecond;
}

int64_t SpeakerSynth::tickOfSample(int64_t sample) const {
  const int64_t perTick = kSoundTickDivisor * sampleRate_;  // samples x PIT rate per tick
  return sample / perTick * kPitHz + sample % perTick * kPitHz / perTick;
}

// Rounds up, where tickOfSample rounds down, so the sample returned is never still inside the tick
// before. The wide type holds the product before the division.
int64_t SpeakerSynth::firstSampleOf(int64_t tick) const {
  const WideInt scaled = static_cast<WideInt>(tick) * kSoundTickDivisor * sampleRate_;
  return static_cast<int64_t>((scaled + kPitHz - 1) / kPitHz);
}

double SpeakerSynth::timerPitch(int hz) {
  // For 1000 Hz the divisor 1193.182 rounds to 1193, which sounds at about 1000.15 Hz.
  return hz > 0 ? kTimerHz / std::max(1.0, std::round(kTimerHz / hz)) : 0;
}

void SpeakerSynth::tuneTo(int hz) {
  if (hz == hz_) return;
  hz_ = hz;
  pitch_ = timerPitch(hz);
  // Odd harmonics 1, 3, 5 ... below the cutoff, each 4 / (pi n), smoothed by
  // the Lanczos factor so the truncated series does not ring.
  const int count = hz > 0 ? static_cast<int>((cutoffHz_ / pitch_ + 1) / 2) : 0;
  // At 48000 samples a second the cutoff is 21600 Hz, so 1000 Hz gets (21.6 + 1) / 2, cut to 11
  // weights: harmonics 1 to 21. A pitch above the cutoff gets none and makes no sound.
  weights_.resize(static_cast<size_t>(count));
  for (int m = 0; m < count; ++m) {
    const double n = 2 * m + 1;
    const double x = std::numbers::pi * n / (2 * count + 1);
    weights_[static_cast<size_t>(m)] = 4 / (std::numbers::pi * n) * std::sin(x) / x;
  }
}

double SpeakerSynth::square(double phase) const {
  // sin(n x) for n = 1, 3, 5 ... by the recurrence s(n + 2) = 2 cos(2x) s(n) - s(n - 2).
  const double s1 = std::sin(2 * std::numbers::pi * phase);
  const double twoCos2x = 2 * (1 - 2 * s1 * s1);
  // The term before n = 1 is n = -1, and sin(-x) = -sin(x).
  double previous = -s1;
  double current = s1;
  double sum = 0;
  for (const double w : weights_) {
    sum += w * current;
    const double next = twoCos2x * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

float SpeakerSynth::nextSample(int64_t sample) {
  const int64_t tick = tickOfSample(sample);
  while (!entries_.empty() && entries_.front().endTick() <= tick) entries_.pop_front();
  const bool sounding = !muted_ && !entries_.empty() && entries_.front().startTick <= tick &&
                        entries_.front().hz > 0;
  // Tuned only while sounding, so the ramp down after a tone keeps that tone's pitch.
  if (sounding) tuneTo(entries_.front().hz);
  level_ = sounding ? std::min(1.0, level_ + rampStep_) : std::max(0.0, level_ - rampStep_);
  double out = 0;
  if (level_ > 0) {
    phase_ += pitch_ / sampleRate_;
    phase_ -= std::floor(phase_);
    out = kLevel * level_ * square(phase_);
  } else if (!ringing_) {
    return 0.0f;
  }
  if (!cone_) return static_cast<float>(out);
  out = cone_->filter(out);
  // Once the level is 0 the cone is fed zeros until it settles; quiet() stays false until then.
  ringing_ = level_ > 0 || !cone_->settled();
  if (!ringing_) cone_->reset();
  return static_cast<float>(out);
}

void SpeakerSynth::render(int64_t startSample, float* out, int count) {
  renderSpread(startSample, count, out, count);
}

void SpeakerSynth::renderSpread(int64_t startSample, int64_t span, float* out, int count) {
  // Phase and level step once per output sample whatever the span, so the span shifts when entries
  // start and end, not their pitch. With span 544 for 512, output 15 uses index 15 and output 16
  // uses index 17.
  for (int i = 0; i < count; ++i) out[i] = nextSample(startSample + i * span / count);
}

void SpeakerSynth::render(int64_t startSample, int16_t* out, int count) {
  scratch_.resize(static_cast<size_t>(std::max(0, count)));
  render(startSample, scratch_.data(), count);
  for (int i = 0; i < count; ++i) {
    const float v = std::clamp(scratch_[static_cast<size_t>(i)], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
}
