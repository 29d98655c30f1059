#include "host/common/display_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr VirtualTime kMs = kSecond / 1000;

// A display and a game, run together for ten seconds of the wall clock.
struct Case {
  const char* name;
  double displayHz;   // the display's true rate
  double assumedHz;   // the rate the pacer is told
  double gameHz;      // how often the game finishes a frame
  bool presentWaits;  // a present returns at the refresh it went to (else at once)
  VirtualTime render; // from a present's start until its picture is ready
  int fewestShowings, mostShowings;  // refreshes each shown frame stays on
  int skippedPerSecond;              // frames never shown
};

struct PacedRun {
  std::vector<int64_t> onRefresh;     // the frame each refresh shows after the first second
  std::vector<int64_t> newestAtPresent, presentedFrame;
  std::vector<VirtualTime> waits;     // each present's time after the first second
  int64_t firstFrame = 0, lastFrame = 0;  // the frames finished in that time
  VirtualTime lead = 0;
};

PacedRun simulate(const Case& c) {
  const VirtualTime end = 10 * kSecond, warm = kSecond;
  const VirtualTime displayPeriod = static_cast<VirtualTime>(kSecond / c.displayHz);
  const VirtualTime displayPhase = 7 * kMs + 300'000;
  auto refreshAtOrAfter = [&](VirtualTime t) {
    return displayPhase + (t - displayPhase + displayPeriod - 1) / displayPeriod * displayPeriod;
  };
  // Frames finish at the game's rate, a little into each of its refreshes.
  std::vector<VirtualTime> finishes;
  uint32_t noise = 12345;
  for (int64_t k = 0;; ++k) {
    noise = noise * 1103515245u + 12345u;
    const VirtualTime at = static_cast<VirtualTime>(k * kSecond / c.gameHz) + kMs + (noise >> 16) % (2 * kMs);
    if (at > end) break;
    finishes.push_back(at);
  }
  DisplayPacer pacer(static_cast<VirtualTime>(kSecond / c.assumedHz));
  PacedRun run;
  std::map<VirtualTime, int64_t> shownFrom;  // refresh -> the frame it starts showing
  VirtualTime t = 0, lastRefresh = -kSecond;
  size_t next = 0;
  int64_t newest = -1;
  while (t < end) {
    if (next < finishes.size() && finishes[next] <= std::max(t, pacer.due())) {
      t = std::max(t, finishes[next]);
      newest = static_cast<int64_t>(next++);
      pacer.finished(t);
      continue;
    }
    if (pacer.due() == DisplayPacer::kNever) break;
    const VirtualTime begin = std::max(t, pacer.due());
    const VirtualTime refresh = std::max(refreshAtOrAfter(begin + c.render), lastRefresh + displayPeriod);
    const VirtualTime returned = c.presentWaits ? refresh + kMs / 20 : begin + c.render;
    shownFrom[refresh] = newest;
    lastRefresh = refresh;
    if (begin >= warm) run.waits.push_back(returned - begin);
    pacer.presented(begin, begin + c.render, returned);
    t = returned;
  }
  int64_t shown = -1;
  auto from = shownFrom.begin();
  for (VirtualTime r = refreshAtOrAfter(0); r < end; r += displayPeriod) {
    for (; from != shownFrom.end() && from->first <= r; ++from) shown = from->second;
    if (r >= warm) run.onRefresh.push_back(shown);
  }
  run.firstFrame = run.onRefresh.front() + 1;
  run.lastFrame = run.onRefresh.back() - 1;
  run.lead = pacer.lead();
  return run;
}

const Case kCases[] = {
    // 70 frames a second on 60 refreshes: each shown frame stays one refresh;
    // the 10 a second that cannot be shown are never two in a row.
    {"60 Hz", 60, 60, 70, true, kMs, 1, 1, 10},
    {"59.94 Hz told 60", 59.94, 60, 70, true, kMs, 1, 1, 10},
    {"60 Hz, slow drawing", 60, 60, 70, true, 6 * kMs, 1, 1, 10},
    {"60 Hz, present returns at once", 60, 60, 70, false, kMs / 5, 1, 1, 10},
    {"60 Hz, present returns once drawn in 4 ms", 60, 60, 70, false, 4 * kMs, 1, 1, 10},
    // A display at least as fast as the game shows every frame, once or twice.
    {"75 Hz", 75, 75, 70, true, kMs, 1, 2, 0},
    {"120 Hz", 120, 120, 70, true, kMs, 1, 2, 0},
    {"60 Hz, a frame every other game refresh", 60, 60, 35, true, kMs, 1, 2, 0},
    {"144 Hz", 144, 144, 70, true, kMs, 2, 3, 0},
};

TEST(DisplayPacer, ShowsEachFrameForEvenRefreshesAndSkipsOnlySingleFrames) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PacedRun run = simulate(c);
    std::map<int64_t, int> showings;
    for (size_t i = 0; i < run.onRefresh.size(); ++i) ++showings[run.onRefresh[i]];
    // The frames at the two ends of the measured time may be cut off.
    showings.erase(run.onRefresh.front());
    showings.erase(run.onRefresh.back());
    int skipped = 0, skippedInARow = 0, longestSkip = 0;
    for (int64_t f = run.firstFrame; f <= run.lastFrame; ++f) {
      const auto it = showings.find(f);
      if (it == showings.end()) {
        ++skipped;
        longestSkip = std::max(longestSkip, ++skippedInARow);
        continue;
      }
      skippedInARow = 0;
      EXPECT_GE(it->second, c.fewestShowings) << "frame " << f;
      EXPECT_LE(it->second, c.mostShowings) << "frame " << f;
    }
    // Frames shown go forward, one refresh at a time.
    for (size_t i = 1; i < run.onRefresh.size(); ++i) EXPECT_GE(run.onRefresh[i], run.onRefresh[i - 1]);
    EXPECT_LE(longestSkip, c.skippedPerSecond > 0 ? 1 : 0);
    EXPECT_NEAR(skipped, c.skippedPerSecond * 9, 2);
  }
}

TEST(DisplayPacer, PresentsWaitLittleOnceInStep) {
  for (const Case& c : kCases) {
    if (!c.presentWaits) continue;
    SCOPED_TRACE(c.name);
    const PacedRun run = simulate(c);
    ASSERT_FALSE(run.waits.empty());
    // Handed over a lead before the refresh: a present holds the host for
    // its drawing and a little more, and the lead is no more than the
    // drawing needs.
    const VirtualTime longest = *std::max_element(run.waits.begin(), run.waits.end());
    EXPECT_LE(longest, run.lead + DisplayPacer::kRefreshWait);
    EXPECT_LE(run.lead, std::max(DisplayPacer::kMinLead, c.render + DisplayPacer::kLeadMargin));
  }
}

TEST(DisplayPacer, NothingDueUntilAFrameIsFinished) {
  DisplayPacer pacer(kSecond / 60);
  EXPECT_EQ(pacer.due(), DisplayPacer::kNever);
  pacer.finished(100 * kMs);
  const VirtualTime due = pacer.due();
  EXPECT_GE(due, 100 * kMs);
  EXPECT_LT(due, 100 * kMs + kSecond / 60);
  // Presented at its refresh: nothing more until the next frame, and that
  // one not on the same refresh.
  pacer.presented(due, due + kMs, due + pacer.lead());
  EXPECT_EQ(pacer.due(), DisplayPacer::kNever);
  pacer.finished(due + pacer.lead() + kMs);
  EXPECT_GE(pacer.due() + pacer.lead(), due + pacer.lead() + kSecond / 60);
}

TEST(DisplayPacer, LongAfterTheLastPresentTheNextFollowsTheFrameAtOnce) {
  // A still screen presents nothing for seconds; the next frame goes to the
  // next refresh after it, not to a refresh long past.
  DisplayPacer pacer(kSecond / 60);
  pacer.finished(0);
  pacer.presented(pacer.due(), pacer.due() + kMs, pacer.due() + 3 * kMs);
  pacer.finished(5 * kSecond);
  EXPECT_GE(pacer.due(), 5 * kSecond);
  EXPECT_LE(pacer.due(), 5 * kSecond + kSecond / 60);
}
}  // namespace
