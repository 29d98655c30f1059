#include "host/common/scheduled_speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The page's side of a run: the game's refreshes on the page's clock, the
// audio clock running with them (a little off, and read in whole render
// quanta as a browser's is), and every piece played where it is told.
struct PageRun {
  explicit PageRun(int rate) : speaker(rate), rate(rate) {}

  int64_t audioFrame(VirtualTime t) const {
    const double seconds = timeToSeconds(t) * (1 + clockError) + audioStart;
    return static_cast<int64_t>(std::floor(seconds * rate / 128)) * 128;
  }
  void make(VirtualTime t) {
    const std::optional<int64_t> frame =
        audible && speaker.audible() ? std::optional<int64_t>(audioFrame(t) + audioJump) : std::nullopt;
    if (!speaker.make(t, frame)) return;
    pieces.push_back({speaker.frame(), speaker.samples(), frame.value_or(0)});
  }
  // Queues `hz` for `ticks` engine ticks behind the last entry, at `t`.
  void queue(int hz, int64_t ticks, VirtualTime t) {
    const int64_t start = std::max(soundTickAt(t) + 1, queuedEnd);
    speaker.queued(SoundEntry{hz, ticks, start});
    queuedEnd = start + ticks;
    make(t);
  }
  void refreshes(int64_t from, int64_t to) {
    for (int64_t k = from; k <= to; ++k) make(refreshStart(k));
  }

  struct Piece {
    int64_t frame;
    std::vector<float> samples;
    int64_t audioNow;  // the audio clock's frame when it was made
  };
  ScheduledSpeaker speaker;
  int rate;
  double clockError = 0.0004;  // the audio clock runs this much fast
  double audioStart = 3.25;    // its reading at virtual time 0
  int64_t audioJump = 0;       // frames it has run while the game stood still
  bool audible = true;
  int64_t queuedEnd = 0;
  std::vector<Piece> pieces;
};

class ScheduledSpeakerRates : public testing::TestWithParam<int> {};

// A tune of tones and rests queued at once and then a tone every so often:
// each piece starts at the frame where the last one ended, and the wave runs
// on across the joins as smoothly as within a piece.
TEST_P(ScheduledSpeakerRates, PiecesJoinFrameForFrameWithoutAClick) {
  PageRun run(GetParam());
  const VirtualTime t0 = refreshStart(70);
  run.refreshes(0, 70);
  for (const int hz : {440, 0, 660, 880, 0, 1234, 3000, 523}) run.queue(hz, 40, t0);
  run.refreshes(71, 70 * 4);
  ASSERT_GT(run.pieces.size(), 20u);
  double largestStep = 0, largestJoin = 0;
  for (size_t i = 0; i < run.pieces.size(); ++i) {
    const auto& piece = run.pieces[i];
    for (size_t s = 1; s < piece.samples.size(); ++s) {
      largestStep = std::max(largestStep, double{std::fabs(piece.samples[s] - piece.samples[s - 1])});
    }
    if (i == 0) continue;
    const auto& before = run.pieces[i - 1];
    EXPECT_EQ(before.frame + static_cast<int64_t>(before.samples.size()), piece.frame) << "piece " << i;
    largestJoin = std::max(largestJoin, double{std::fabs(piece.samples.front() - before.samples.back())});
  }
  EXPECT_GT(largestStep, 0.0);
  EXPECT_LE(largestJoin, largestStep);
}

// A tone is made the moment it is queued and plays the lead after the audio
// clock's frame of that moment, however the refreshes fall.
TEST_P(ScheduledSpeakerRates, AToneIsMadeAtOnceAndPlaysAfterTheLead) {
  const int rate = GetParam();
  for (const VirtualTime offset : {VirtualTime{0}, kSecond / 200, kSecond / 90}) {
    PageRun run(rate);
    run.refreshes(0, 100);
    const size_t before = run.pieces.size();
    const VirtualTime t = refreshStart(100) + offset;
    run.queue(1500, 3, t);
    ASSERT_EQ(run.pieces.size(), before + 1) << "nothing made when the tone was queued";
    const PageRun::Piece& piece = run.pieces.back();
    const auto first = std::find_if(piece.samples.begin(), piece.samples.end(), [](float s) { return s != 0; });
    ASSERT_NE(first, piece.samples.end());
    const int64_t heard = piece.frame + (first - piece.samples.begin()) - piece.audioNow;
    const int64_t lead = std::llround(ScheduledSpeaker::kLead * rate);
    EXPECT_GE(heard, lead);
    EXPECT_LE(heard, lead + rate * 2048 / kPitHz + 2) << "more than an engine tick past the lead";
  }
}

// Nothing is made further than kAhead past the game's clock, nor past the
// end of what the game has queued.
TEST_P(ScheduledSpeakerRates, MakesNoFurtherThanSettled) {
  const int rate = GetParam();
  const SpeakerSynth samples(rate);
  const VirtualTime t = refreshStart(10);
  for (const int64_t ticks : {int64_t{1000}, int64_t{2}}) {
    PageRun run(rate);
    run.refreshes(0, 10);
    run.queue(700, ticks, t);
    ASSERT_FALSE(run.pieces.empty());
    const int64_t made = static_cast<int64_t>(run.pieces.back().samples.size());
    const int64_t settled = samples.firstSampleOf(soundTickAt(t) + 1 + ticks);
    const int64_t ahead = samples.sampleAt(t + ScheduledSpeaker::kAhead);
    EXPECT_EQ(samples.sampleAt(t) + made, std::min(settled, ahead)) << ticks << " ticks";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ScheduledSpeakerRates, testing::Values(44100, 48000));

// Before the page may sound nothing is made; the first tone after plays in
// step with the audio clock then.
TEST(ScheduledSpeaker, SilentUntilThePageMaySound) {
  PageRun run(48000);
  run.audible = false;
  run.refreshes(0, 10);
  run.queue(900, 100, refreshStart(10));
  run.refreshes(11, 40);
  EXPECT_TRUE(run.pieces.empty());
  run.audible = true;
  run.queue(600, 20, refreshStart(40));
  ASSERT_FALSE(run.pieces.empty());
  EXPECT_GE(run.pieces.front().frame, run.pieces.front().audioNow);
}

// When the audio clock ran on while the game stood still (a hidden tab), the
// next piece is not put where the clock has already passed.
TEST(ScheduledSpeaker, NoPieceBeforeTheAudioClock) {
  PageRun run(48000);
  run.refreshes(0, 10);
  run.queue(800, 600, refreshStart(10));
  run.refreshes(11, 40);
  run.audioJump = 48000 * 5;
  run.refreshes(41, 80);
  for (const PageRun::Piece& piece : run.pieces) EXPECT_GE(piece.frame, piece.audioNow);
}

}  // namespace
