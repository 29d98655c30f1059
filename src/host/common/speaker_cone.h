#pragma once

#include <array>
#include <cmath>
#include <numbers>

// A small speaker's cone behind its grille: the lows it cannot move (a
// third-order high-pass near 120 Hz) and the highs it dulls (a second-order
// low-pass near 4.3 kHz), applied to samples one at a time.
class SpeakerCone {
 public:
  static constexpr double kLowCutHz = 120;
  static constexpr double kHighCutHz = 4300;

  explicit SpeakerCone(int sampleRate);

  double filter(double x);
  // Nothing is left ringing: the output has decayed below hearing.
  bool settled() const;
  void reset();

 private:
  static constexpr double kSettled = 1e-7;
  // One second-order section, transposed direct form II.
  struct Section {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double run(double x);
  };
  std::array<Section, 3> sections_;  // first-order high-pass, second-order high-pass, low-pass
};

inline double SpeakerCone::Section::run(double x) {
  const double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

// A Butterworth high-pass of third order is a first-order pole and a pair of
// Q 1; the low-pass is one pair of Q 1/sqrt(2). Each is made by the bilinear
// transform.
inline SpeakerCone::SpeakerCone(int sampleRate) {
  const double k = std::tan(std::numbers::pi * kLowCutHz / sampleRate);
  Section& first = sections_[0];
  first.b0 = 1 / (1 + k);
  first.b1 = -first.b0;
  first.a1 = (k - 1) / (k + 1);

  const auto pair = [sampleRate](double hz, double q, bool highPass) {
    const double w = 2 * std::numbers::pi * hz / sampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha;
    Section s;
    s.b0 = (highPass ? (1 + c) / 2 : (1 - c) / 2) / a0;
    s.b1 = (highPass ? -(1 + c) : 1 - c) / a0;
    s.b2 = s.b0;
    s.a1 = -2 * c / a0;
    s.a2 = (1 - alpha) / a0;
    return s;
  };
  sections_[1] = pair(kLowCutHz, 1.0, true);
  sections_[2] = pair(kHighCutHz, std::numbers::sqrt2 / 2, false);
}

inline double SpeakerCone::filter(double x) {
  for (Section& s : sections_) x = s.run(x);
  return x;
}

inline bool SpeakerCone::settled() const {
  for (const Section& s : sections_) {
    if (std::fabs(s.z1) > kSettled || std::fabs(s.z2) > kSettled) return false;
  }
  return true;
}

inline void SpeakerCone::reset() {
  for (Section& s : sections_) s.z1 = s.z2 = 0;
}
