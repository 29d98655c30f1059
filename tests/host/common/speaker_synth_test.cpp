/*
 * Renders speaker tones to samples and measures the result: when sound starts and stops, which
 * frequencies it holds, how loud it is and how samples map to time. Entries are added to a synth
 * first, each with a pitch, a length in engine ticks and a start tick, and render then fills a
 * buffer from a given sample on. The helpers turn that buffer into numbers the tests can bound:
 * bursts finds the audible stretches, amplitudeAt the strength of one frequency, rms the overall
 * level.
 */
#include "host/common/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/test_host.h"

namespace {

// amplitudeAt and the pitch measurement assume this rate, so samples passed to them must come from
// a synth built with it.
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
  // Rounding can leave this slightly below zero when the frequency is absent, hence the clamp
  // before the square root. The factor 2 / (to - from) turns the result into the amplitude of a
  // sine, so the range must not be empty.
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(to - from);
}

// The sample ranges [first, last] that are not silent.
std::vector<std::pair<size_t, size_t>> bursts(const std::vector<float>& x) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] == 0.0f) continue;
    // Even one sample of exactly 0 ends a range, as the next sound then lies more than one sample
    // past the last.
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
  // Set before the tune is played so that no entry is missed. The synth belongs to the caller, who
  // can ask it for tick positions afterwards.
  m.host.onSound = [&](const SoundEntry& e) { synth.addEntry(e); };
  m.machine.sound.playTune(tune);
  std::vector<float> out(samples);
  synth.render(0, out.data(), static_cast<int>(out.size()));
  return out;
}

// The first sample whose engine tick is `tick`.
size_t firstSampleOf(const SpeakerSynth& synth, int64_t tick) {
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
  // Tick 22 is the first one after the tone, so the sound ends one ramp (48 samples) past the last
  // sample of tick 21.
  EXPECT_NEAR(static_cast<double>(b[0].second), firstSampleOf(synth, 22) - 1 + ramp, 2);
  EXPECT_NEAR(static_cast<double>(b[1].second), firstSampleOf(synth, 94) - 1 + ramp, 2);

  // Each window starts after the level has risen and stops where it begins to fall, so only the
  // steady tone is measured.
  const size_t toneA = firstSampleOf(synth, 1) + ramp, endA = firstSampleOf(synth, 22);
  const size_t toneD = firstSampleOf(synth, 73) + ramp, endD = firstSampleOf(synth, 94);
  // A square wave's fundamental is 4 / pi of its level (0.2 here).
  EXPECT_NEAR(amplitudeAt(x, toneA, endA, 880), 0.2 * 4 / std::numbers::pi, 0.03);
  EXPECT_LT(amplitudeAt(x, toneA, endA, 622), 0.02);
  EXPECT_NEAR(amplitudeAt(x, toneD, endD, 622), 0.2 * 4 / std::numbers::pi, 0.03);
  EXPECT_LT(amplitudeAt(x, toneD, endD, 880), 0.02);
  // The odd harmonics are there, the even ones are not.
  EXPECT_GT(amplitudeAt(x, toneA, endA, 3 * 880), 0.05);
  EXPECT_LT(amplitudeAt(x, toneA, endA, 2 * 880), 0.01);
}

TEST(SpeakerSynth, ToneStartsFromSilenceWithoutAJump) {
  SpeakerSynth synth(kRate);
  const auto x = renderTune("MBO2A4", 2000, synth);
  const size_t first = bursts(x).at(0).first;
  // 0.02 is a tenth of the full level of 0.2.
  for (size_t i = first; i < first + 4; ++i) EXPECT_LT(std::fabs(x[i]), 0.02f) << i;
}

TEST(SpeakerSynth, HighTonesDoNotAliasIntoLowerFrequencies) {
  // A plain square of these would fold its 5th harmonic back to 48000 - 5 f.
  for (const int hz : {7040, 5274}) {
    SpeakerSynth synth(kRate);
    synth.addEntry(SoundEntry{hz, 100, 0});
    std::vector<float> x(8000);
    synth.render(0, x.data(), static_cast<int>(x.size()));
    // The timer's pitch, not hz, has to be measured: 7040 Hz really sounds at 1193182 / 169, about
    // 7060 Hz, and over 7500 samples a 20 Hz error is enough to miss the tone.
    const double pitch = SpeakerSynth::timerPitch(hz);
    EXPECT_GT(amplitudeAt(x, 500, 8000, pitch), 0.2);
    EXPECT_LT(amplitudeAt(x, 500, 8000, std::fabs(48000 - 5 * pitch)), 0.002) << hz;
  }
}

TEST(SpeakerSynth, ToneAboveTheSampleRatesLimitIsSilentRatherThanAnAlias) {
  SpeakerSynth synth(kRate);
  // Above half of the 48000 rate; sampled as it is, this tone would be heard at about 18 kHz.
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
  // 333 does not divide 20000, so the joins fall at uneven places in the wave and the last call
  // renders only 20 samples.
  for (int i = 0; i < 20000; i += 333) pieces.render(i, b.data() + i, std::min(333, 20000 - i));
  ints.render(0, c.data(), 20000);
  for (size_t i = 0; i < a.size(); ++i) {
    // Exact equality: splitting the calls may not change even the rounding.
    ASSERT_EQ(a[i], b[i]) << i;
    ASSERT_NEAR(c[i], a[i] * 32767.0, 1.0) << i;
  }
}

// Root mean square of samples [from, to).
double rms(const std::vector<float>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Two seconds of one tone in a voice.
std::vector<float> renderTone(int hz, SpeakerVoice voice) {
  SpeakerSynth synth(kRate, voice);
  // 1200 ticks last about 2.06 seconds, so the tone fills the buffer and no ending gets into the
  // measurements.
  synth.addEntry(SoundEntry{hz, 1200, 0});
  std::vector<float> x(2 * kRate);
  synth.render(0, x.data(), static_cast<int>(x.size()));
  return x;
}

TEST(SpeakerSynth, TonesSoundAtTheTimersPitchInBothVoices) {
  struct Case {
    int hz;
    double pitch;  // 1193182 / round(1193182 / hz)
  };
  for (const Case c : {Case{8000, 1193182.0 / 149}, {880, 1193182.0 / 1356}, {131, 1193182.0 / 9108},
                       {1000, 1193182.0 / 1193}}) {
    EXPECT_DOUBLE_EQ(SpeakerSynth::timerPitch(c.hz), c.pitch) << c.hz;
    for (const SpeakerVoice voice : {SpeakerVoice::Clean, SpeakerVoice::Pc}) {
      // Rising zero crossings over a second and a half, a tenth in.
      const auto x = renderTone(c.hz, voice);
      int rising = 0;
      size_t first = 0, last = 0;
      for (size_t i = kRate / 10; i + 1 < x.size() - kRate / 10; ++i) {
        if (x[i] < 0 && x[i + 1] >= 0) {
          if (rising++ == 0) first = i;
          last = i;
        }
      }
      // n rising crossings enclose n - 1 full periods. The tolerance of 2e-4 is fine enough to
      // tell 8000 Hz from the 8008 Hz that a divisor of 149 gives.
      const double measured = (rising - 1) * static_cast<double>(kRate) / static_cast<double>(last - first);
      EXPECT_NEAR(measured, c.pitch, c.pitch * 2e-4) << c.hz << " Hz, voice " << static_cast<int>(voice);
    }
  }
  EXPECT_DOUBLE_EQ(SpeakerSynth::timerPitch(37), 1193182.0 / 32248);
  // Pitch 0 is a rest and must not reach the division.
  EXPECT_EQ(SpeakerSynth::timerPitch(0), 0);
  EXPECT_EQ(SpeakerSynth::timerPitch(2000000), 1193182.0);  // the divisor is at least 1
}

TEST(SpeakerSynth, PcVoiceTakesTheLowsAndHighsAwayAndNeverClips) {
  struct Case {
    int hz;
    double lowest, highest;  // pc RMS against clean, in dB
  };
  for (const Case c : {Case{50, -10, -5}, {1000, -1.5, 0.5}, {8000, -15, -10}}) {
    const auto clean = renderTone(c.hz, SpeakerVoice::Clean);
    const auto pc = renderTone(c.hz, SpeakerVoice::Pc);
    // The first tenth of a second is left out so that the onset does not count towards the level.
    const double db = 20 * std::log10(rms(pc, kRate / 10, pc.size()) / rms(clean, kRate / 10, clean.size()));
    EXPECT_GE(db, c.lowest) << c.hz;
    EXPECT_LE(db, c.highest) << c.hz;
  }
  // Every tone the game can play, from its start: below full scale with room.
  for (int hz = 37; hz <= 8000; hz = hz * 9 / 8 + 1) {
    const auto pc = renderTone(hz, SpeakerVoice::Pc);
    float peak = 0;
    for (const float v : pc) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.9f) << hz;
  }
}

TEST(SpeakerSynth, PcVoiceRingsOutToExactSilence) {
  SpeakerSynth synth(kRate, SpeakerVoice::Pc);
  synth.addEntry(SoundEntry{37, 60, 0});
  std::vector<float> x(kRate / 2);
  synth.render(0, x.data(), static_cast<int>(x.size()));
  EXPECT_TRUE(synth.quiet());
  const size_t toneEnd = firstSampleOf(synth, 60);
  EXPECT_GT(std::fabs(x[toneEnd]), 0.0f);
  const auto b = bursts(x);
  // A tail that faded without ever reaching exact 0 would make the last burst run to the end of
  // the buffer and fail the next check.
  ASSERT_FALSE(b.empty());
  EXPECT_LT(b.back().second, toneEnd + kRate / 10);  // rung out within a tenth of a second
}

TEST(SpeakerSynth, SamplesMapToVirtualTimeAndEngineTicks) {
  SpeakerSynth synth(44100);
  EXPECT_EQ(synth.sampleAt(kSecond), 44100);
  // A hundred hours in nanoseconds times 44100 is about 1.6e19, more than a signed 64-bit integer
  // holds, so a plain product of time and rate would fail here.
  EXPECT_EQ(synth.sampleAt(kSecond * 3600 * 100), int64_t{44100} * 3600 * 100);
  EXPECT_EQ(synth.tickOfSample(44100), 582);  // 1193180 / 2048 = 582.6 ticks a second
  for (const int64_t tick : {1, 21, 1000, 2000000}) {
    // The tick's start can fall between two samples, and s may then still belong to the tick
    // before; s + 1 is surely inside, as a tick lasts about 75 samples.
    const int64_t s = synth.sampleAt(soundTickStart(tick));
    EXPECT_EQ(synth.tickOfSample(s + 1), tick) << tick;
  }
}

}  // namespace
