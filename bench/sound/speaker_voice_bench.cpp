// The speaker's two voices side by side: the loudness (RMS) and peak of a
// low, a middle and a high tone in the Pc voice against the clean one, and
// the pitch the timer gives each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/common/speaker_synth.h"

namespace {

constexpr int kRate = 48000;

struct Measure {
  double rms = 0;
  double peak = 0;
};

// One second of a tone, measured after its first tenth (the cone settles).
Measure measureTone(int hz, SpeakerVoice voice) {
  SpeakerSynth synth(kRate, voice);
  synth.addEntry(SoundEntry{hz, 1200, 0});  // about two seconds
  std::vector<float> x(kRate + kRate / 10);
  synth.render(0, x.data(), static_cast<int>(x.size()));
  Measure m;
  double sum = 0;
  for (size_t i = kRate / 10; i < x.size(); ++i) {
    sum += static_cast<double>(x[i]) * x[i];
    m.peak = std::max(m.peak, std::fabs(static_cast<double>(x[i])));
  }
  m.rms = std::sqrt(sum / kRate);
  return m;
}

double decibels(double v) { return 20 * std::log10(v); }

}  // namespace

int main() {
  std::printf("speaker voices at %d Hz, volume 100 (dB of full scale):\n", kRate);
  std::printf("  %-7s %-10s %-12s %-12s %-10s %s\n", "tone", "pitch", "clean RMS", "pc RMS",
              "pc peak", "pc against clean");
  for (const int hz : {50, 1000, 8000}) {
    const Measure clean = measureTone(hz, SpeakerVoice::Clean);
    const Measure pc = measureTone(hz, SpeakerVoice::Pc);
    const double pitch = SpeakerSynth::timerPitch(hz);
    std::printf("  %-7d %-10.2f %-12.1f %-12.1f %-10.1f %+.1f dB\n", hz, pitch, decibels(clean.rms),
                decibels(pc.rms), decibels(pc.peak), decibels(pc.rms / clean.rms));
  }
  return 0;
}
