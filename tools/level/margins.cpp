/*
 * Measures how precisely the taps of a solution must be timed. Taps are moved away from their
 * place in rounds of growing distance, and each moved version is played by finishesLevel on the
 * engine pool. The results of a round decide which directions go on to the next, so a round must
 * be complete before its windows are updated. Finally the narrowest window in each level becomes
 * its margin.
 */
#include "margins.h"

#include <algorithm>

namespace {

struct Window {
  int early = 0, late = 0;  // frames the tap may move each way and still work
  bool earlyDone = false, lateDone = false;
};

// The moves with the tap moved by `shift` frames; empty when it cannot go there.
std::vector<Move> movedTap(const std::vector<Move>& moves, const Tap& tap, const LevelSpan& span, long shift) {
  // Taking the tap out first lets it overlap its own old frames, so the test below meets just the
  // Up moves of other taps.
  std::vector<Move> out = withoutTap(moves, tap);
  const long start = static_cast<long>(tap.first) + shift;
  const long length = static_cast<long>(tap.length);
  if (start < static_cast<long>(span.first) || start + length > static_cast<long>(span.end)) return {};
  for (long k = 0; k < length; ++k) {
    const size_t at = static_cast<size_t>(start + k);
    if (out[at] == Move::Up) return {};  // into another tap
    out[at] = Move::Up;
  }
  return out;
}

}  // namespace

std::vector<LevelFigures> measureLevels(EnginePool& pool, const std::vector<Move>& moves, const Replay& replay) {
  const std::vector<LevelSpan> spans = levelSpans(replay);
  const std::vector<Tap> taps = tapsOf(moves, spans);
  std::vector<Window> windows(taps.size());
  struct Test {
    size_t tap;
    long shift;
  };
  // Round r moves every tap r frames each way, for as long as it still works.
  for (long round = 1; round <= kWidestShift; ++round) {
    std::vector<Test> tests;
    for (size_t t = 0; t < taps.size(); ++t) {
      if (!windows[t].earlyDone) tests.push_back({t, -round});
      if (!windows[t].lateDone) tests.push_back({t, round});
    }
    if (tests.empty()) break;
    // One char per test, since tests may run at the same time and neighbouring vector<bool>
    // elements share a byte.
    std::vector<char> works(tests.size(), 0);
    pool.forEach(tests.size(), [&](FrameStepper& stepper, size_t i) {
      const Tap& tap = taps[tests[i].tap];
      const long shift = tests[i].shift;
      const std::vector<Move> variant = movedTap(moves, tap, spans[tap.span], shift);
      // A tap that cannot go there leaves works[i] at 0 and so ends that direction like a failed
      // run.
      if (variant.empty()) return;
      const long first = static_cast<long>(tap.first);
      // The stretch covering both old and new place. A tap at 100 of length 3 moved by -1 gives
      // from 99 and settled 103; moved by +1 it gives 100 and 104.
      const size_t from = static_cast<size_t>(std::min(first, first + shift));
      const size_t settled = static_cast<size_t>(std::max(first, first + shift)) + tap.length;
      works[i] = finishesLevel(stepper, replay, variant, spans[tap.span], from, settled) ? 1 : 0;
    });
    for (size_t i = 0; i < tests.size(); ++i) {
      Window& w = windows[tests[i].tap];
      if (tests[i].shift < 0) {
        if (works[i]) w.early = static_cast<int>(round);
        // The first failure closes a direction for good, so the window is an unbroken run of
        // shifts around 0.
        w.earlyDone = !works[i];
      } else {
        if (works[i]) w.late = static_cast<int>(round);
        w.lateDone = !works[i];
      }
    }
  }
  std::vector<LevelFigures> figures;
  for (size_t s = 0; s < spans.size(); ++s) {
    LevelFigures f{spans[s].level, static_cast<long>(spans[s].end - spans[s].first), kWidestMargin};
    for (size_t t = 0; t < taps.size(); ++t) {
      // The 1 is the unmoved tap: early 2 and late 1 give a margin of 4. Levels without taps keep
      // kWidestMargin.
      if (taps[t].span == s) f.margin = std::min(f.margin, 1 + windows[t].early + windows[t].late);
    }
    figures.push_back(f);
  }
  return figures;
}
