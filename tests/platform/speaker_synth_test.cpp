/*
 * Feeds sound entries, some directly and some through a tune played on a test machine, to
 * SpeakerSynth and judges the samples by measurement, not against a stored recording. Runs of
 * non-zero samples show where tones begin and end, and a single-frequency probe tells
 * fundamentals, harmonics and aliases apart. Entries are added before rendering starts, and a
 * render in pieces passes on the sample number where the last piece ended.
 */
#include "platform/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/test_host.h"

namespace {

constexpr int kRate = 48000;

// Amplitude of the component at `hz` in samples [from, to) (Goertzel).
double amplitudeAt(const std::vector<float>& x, size_t from, size_t to, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < to; ++i) {
    const double s0 = x[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Rounding can leave the power of an absent tone slightly below zero, so it is clamped before
  // the root, which would otherwise give NaN.
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  // Scaled so that a sine of amplitude A measures about A; the range must not be empty.
  return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(to - from);
}

// The sample ranges [first, last] that are not silent.
std::vector<std::pair<size_t, size_t>> bursts(const std::vector<float>& x) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == 0.0f) continue;
    // One zero sample is enough to split: after a last sound at 5, sample 6 extends the burst and
    // sample 7 starts a new one.
    if (out.empty() || i > out.back().second + 1) {
      out.push_back({i, i});
    } else {
      out.back().second = i;
    }
  }
  return out;
}

// Renders a tune played on a fresh machine.
std::vector<float> renderTune(const char* tune, size_t samples, SpeakerSynth& synth) {
  TestMachine m;
  // Must be set before playTune, or entries queued by the tune would not reach the synth.
  m.machine.sound.onQueued = [&](const SoundEntry& e) { synth.addEntry(e); };
  m.machine.sound.playTune(tune);
  std::vector<float> out(samples);
  synth.render(0, out.data(), static_cast<int>(out.size()));
  return out;
}

// The first sample whose engine tick is `tick`.
size_t firstSampleOf(const SpeakerSynth& synth, int64_t tick) {
  // A linear search from sample 0, which relies on ticks not falling as samples rise.
  size_t s = 0;
  while (synth.tickOfSample(static_cast<int64_t>(s)) < tick) ++s;
  return s;
}

TEST(SpeakerSynth, ConfirmationJingleSoundsAt880And622HzForTheirLengths) {
  SpeakerSynth synth(kRate);
  const auto x = renderTune("MFO3A50P25D#50", 9000, synth);
  const size_t ramp = kRate / 1000;
  // 880 Hz on ticks 1..21, 622 Hz on ticks 73..93; the level ramps down after each.
  const auto b = bursts(x);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].first, firstSampleOf(synth, 1));
  EXPECT_EQ(b[1].first, firstSampleOf(synth, 73));
  EXPECT_NEAR(static_cast<double>(b[0].second), firstSampleOf(synth, 22) - 1 + ramp, 2);
  EXPECT_NEAR(static_cast<double>(b[1].second), firstSampleOf(synth, 94) - 1 + ramp, 2);

  // The windows skip the millisecond of rise (48 samples), so they measure the tone at full level.
  const size_t toneA = firstSampleOf(synth, 1) + ramp, endA = firstSampleOf(synth, 22);
  const size_t toneD = firstSampleOf(synth, 73) + ramp, endD = firstSampleOf(synth, 94);
  // A square wave's fundamental is 4 / pi of its level (0.2 here).
  EXPECT_NEAR(amplitudeAt(x, toneA, endA, 880), 0.2 * 4 / std::numbers::pi, 0.03);
  EXPECT_LT(amplitudeAt(x, toneA, endA, 622), 0.02);
  EXPECT_NEAR(amplitudeAt(x, toneD, endD, 622), 0.2 * 4 / std::numbers::pi, 0.03);
  EXPECT_LT(amplitudeAt(x, toneD, endD, 880), 0.02);
  // The odd harmonics are there, the even ones are not.
  EXPECT_GT(amplitudeAt(x, toneA, endA, 3 * 880), 0.05);
  // The third harmonic of a 0.2 square is about 0.255 / 3 = 0.085, well over the 0.05 asked for.
  EXPECT_LT(amplitudeAt(x, toneA, endA, 2 * 880), 0.01);
}

TEST(SpeakerSynth, ToneStartsFromSilenceWithoutAJump) {
  SpeakerSynth synth(kRate);
  const auto x = renderTune("MBO2A4", 2000, synth);
  const size_t first = bursts(x).at(0).first;
  for (size_t i = first; i < first + 4; ++i) EXPECT_LT(std::fabs(x[i]), 0.02f) << i;
}

TEST(SpeakerSynth, HighTonesDoNotAliasIntoLowerFrequencies) {
  // A plain square of these would fold its 5th harmonic back to these aliases.
  struct Case {
    int hz;
    double alias;
  };
  // The fifth harmonics are 35200 and 26370 Hz, both above half the rate of 48000, and would fold
  // to 12800 and 21630 Hz.
  for (const Case c : {Case{7040, 48000 - 5 * 7040}, {5274, 5 * 5274 - 48000 + 0.0}}) {
    SpeakerSynth synth(kRate);
    // 100 ticks last about 8240 samples, so the 8000 rendered lie wholly inside the tone.
    synth.addEntry(SoundEntry{c.hz, 100, 0});
    std::vector<float> x(8000);
    synth.render(0, x.data(), static_cast<int>(x.size()));
    EXPECT_GT(amplitudeAt(x, 500, 8000, c.hz), 0.2);
    EXPECT_LT(amplitudeAt(x, 500, 8000, std::fabs(c.alias)), 0.002) << c.hz;
  }
}

TEST(SpeakerSynth, ToneAboveTheSampleRatesLimitIsSilentRatherThanAnAlias) {
  SpeakerSynth synth(kRate);
  // Half the rate is 24000 Hz; sampled plainly, this tone would be heard at 18000 Hz.
  synth.addEntry(SoundEntry{30000, 100, 0});
  std::vector<float> x(8000);
  synth.render(0, x.data(), static_cast<int>(x.size()));
  EXPECT_EQ(*std::max_element(x.begin(), x.end()), 0.0f);
}

TEST(SpeakerSynth, ConsecutiveCallsContinueTheWaveAndInt16MatchesFloat) {
  SpeakerSynth whole(kRate), pieces(kRate), ints(kRate);
  for (SpeakerSynth* s : {&whole, &pieces, &ints}) {
    s->addEntry(SoundEntry{440, 200, 5});
    s->addEntry(SoundEntry{0, 20, 205});
    s->addEntry(SoundEntry{660, 100, 225});
  }
  std::vector<float> a(20000), b(20000);
  std::vector<int16_t> c(20000);
  whole.render(0, a.data(), 20000);
  // The last piece is short: 60 pieces of 333 make 19980 samples, which leaves 20.
  for (int i = 0; i < 20000; i += 333) pieces.render(i, b.data() + i, std::min(333, 20000 - i));
  ints.render(0, c.data(), 20000);
  for (size_t i = 0; i < a.size(); ++i) {
    // Exact equality, because the split into calls must not alter the wave at all; the integers
    // get one step for rounding.
    ASSERT_EQ(a[i], b[i]) << i;
    ASSERT_NEAR(c[i], a[i] * 32767.0, 1.0) << i;
  }
}

TEST(SpeakerSynth, SamplesMapToVirtualTimeAndEngineTicks) {
  SpeakerSynth synth(44100);
  EXPECT_EQ(synth.sampleAt(kSecond), 44100);
  // In nanoseconds, this time multiplied by the rate is about 1.6e19, more than 64 signed bits
  // hold, so a plain product would overflow.
  EXPECT_EQ(synth.sampleAt(kSecond * 3600 * 100), int64_t{44100} * 3600 * 100);
  EXPECT_EQ(synth.tickOfSample(44100), 582);  // 1193180 / 2048 = 582.6 ticks a second
  for (const int64_t tick : {1, 21, 1000, 2000000}) {
    // A tick seldom starts exactly on a sample: tick 1 starts at about 75.7. The sample after the
    // returned one is checked, to allow for rounding.
    const int64_t s = synth.sampleAt(soundTickStart(tick));
    EXPECT_EQ(synth.tickOfSample(s + 1), tick) << tick;
  }
}

}  // namespace
