#include "host/common/speaker_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 8000;  // low, so an hour renders in a moment
constexpr int kBlock = 40;   // 5 ms

// Tones heard in a stream: runs of samples that are not silent.
class Bursts {
 public:
  struct Burst {
    int64_t first = 0;  // device sample
    int64_t length = 0;
    float edge = 0;  // the largest of the first and last two samples
  };

  void see(const float* x, int count) {
    for (int i = 0; i < count; ++i, ++sample_) {
      if (x[i] == 0.0f) continue;
      if (bursts_.empty() || sample_ > last_ + 1) {
        closeLast();
        bursts_.push_back({sample_, 0, 0});
        edge_ = {std::fabs(x[i]), 0, 0};
        heard_ = 0;
      }
      if (heard_ < 2) bursts_.back().edge = std::max(bursts_.back().edge, std::fabs(x[i]));
      ++heard_;
      edge_ = {edge_[1], edge_[2], std::fabs(x[i])};
      last_ = sample_;
    }
  }
  const std::vector<Burst>& all() {
    closeLast();
    return bursts_;
  }

 private:
  void closeLast() {
    if (bursts_.empty() || bursts_.back().length != 0) return;
    Burst& b = bursts_.back();
    b.length = last_ - b.first + 1;
    b.edge = std::max({b.edge, edge_[1], edge_[2]});
  }
  std::vector<Burst> bursts_;
  std::array<float, 3> edge_{};
  int64_t sample_ = 0;
  int64_t last_ = -2;
  int heard_ = 0;
};

// The game: entries queued at virtual times, scheduled as the sound queue
// schedules them, and its clock, which catches up with the wall clock at
// every refresh.
class Game {
 public:
  void queue(VirtualTime at, int hz, int64_t ticks) {
    const int64_t now = soundTickAt(at);
    const int64_t start = lastEnd_ > now ? lastEnd_ : now + 1;
    pending_.push_back({at, SoundEntry{hz, ticks, start}});
    lastEnd_ = start + ticks;
  }
  static VirtualTime reachedAt(int64_t wall) { return refreshStart(refreshAt(wall)); }
  // Hands the stream what the game has queued by `wall`.
  void deliver(SpeakerStream& stream, int64_t wall) {
    while (next_ < pending_.size() && pending_[next_].at <= reachedAt(wall)) {
      stream.add(pending_[next_++].entry);
    }
  }

 private:
  struct Pending {
    VirtualTime at;
    SoundEntry entry;
  };
  std::vector<Pending> pending_;
  size_t next_ = 0;
  int64_t lastEnd_ = 0;
};

double toMs(int64_t samples) { return samples * 1000.0 / kRate; }
int64_t samplesOf(int64_t ticks) {
  return static_cast<int64_t>(std::llround(ticks * kSoundTickDivisor * double(kRate) / kPitHz));
}

// A device whose clock runs `rateError` off the wall clock asks for blocks.
struct Device {
  double rateError = 0;
  int64_t blocks = 0;
  int64_t wallOfNextBlock() const {
    return static_cast<int64_t>(std::llround(blocks * kBlock * 1e9 / (kRate * (1 + rateError))));
  }
};

struct HourCase {
  const char* name;
  double rateError;
};

void PrintTo(const HourCase& c, std::ostream* out) { *out << c.name; }

class SpeakerStreamHour : public ::testing::TestWithParam<HourCase> {};

// An hour of the game's kinds of sound: tunes of separate notes, runs of
// tones back to back, single short blips, all queued when the game gets
// there, through a device whose clock is a few percent off. (The pitches
// are not whole fractions of the rate, so no sample inside a tone is 0.)
TEST_P(SpeakerStreamHour, EveryToneWholeAndQuietAtItsEdgesAndNoDriftFromTheGamesClock) {
  constexpr VirtualTime kHour = 3600 * kSecond;
  Game game;
  struct Expected {
    int64_t ticks;
  };
  std::vector<Expected> expected;
  for (VirtualTime at = kSecond; at < kHour - 5 * kSecond; at += 1500 * kSecond / 1000 + 7'000'000) {
    if ((at / kSecond) % 60 == 30) {  // now and then a long tone (1.2 s)
      game.queue(at, 607, 700);
      expected.push_back({700});
      continue;
    }
    switch ((at / kSecond) % 3) {
      case 0:  // a tune: notes of 21 ticks and 3 silent
        for (int n = 0; n < 4; ++n) {
          game.queue(at, 881 + 113 * n, 21);
          game.queue(at, 0, 3);
          expected.push_back({21});
        }
        break;
      case 1:  // tones back to back, as a death sounds
        for (int n = 0; n < 8; ++n) game.queue(at, 1003 - 83 * n, 13);
        expected.push_back({8 * 13});
        break;
      default:  // a blip
        game.queue(at, 503, 3);
        expected.push_back({3});
    }
  }

  SpeakerStream stream(kRate);
  Device device{GetParam().rateError};
  Bursts bursts;
  std::vector<float> block(kBlock);
  double mostBehind = 0, mostAhead = 0;
  for (int64_t wall = 0; wall < kHour; wall = device.wallOfNextBlock()) {
    game.deliver(stream, wall);
    stream.fill(block.data(), kBlock, wall, Game::reachedAt(wall));
    bursts.see(block.data(), kBlock);
    ++device.blocks;
    // How far the stream, after this block, is behind the game's clock.
    const double behind = timeToSeconds(wall) * 1000 - toMs(stream.nextSample());
    mostBehind = std::max(mostBehind, behind);
    mostAhead = std::max(mostAhead, -behind);
  }

  const auto& heard = bursts.all();
  ASSERT_EQ(heard.size(), expected.size()) << "a tone lost or broken up";
  double worstLength = 0;
  float worstEdge = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    // The level ramps down for a millisecond after the tone; tick edges round to a sample.
    const int64_t nominal = samplesOf(expected[i].ticks);
    const int64_t off = std::max<int64_t>(0, std::abs(heard[i].length - kRate / 1000 - nominal) - 2);
    worstLength = std::max(worstLength, 100.0 * static_cast<double>(off) / static_cast<double>(nominal));
    worstEdge = std::max(worstEdge, heard[i].edge);
  }
  EXPECT_LE(worstLength, 7.0) << "percent off a tone's length (the pace changes by at most 6.25%)";
  EXPECT_LT(worstEdge, 0.06f) << "a tone starts or ends with a jump (full level is 0.2)";
  EXPECT_LT(mostBehind, 20.0) << "ms behind the game";
  EXPECT_LT(mostAhead, 5.0) << "ms ahead of the game";
}

INSTANTIATE_TEST_SUITE_P(Devices, SpeakerStreamHour,
                         ::testing::Values(HourCase{"exact", 0}, HourCase{"slow", -0.04},
                                           HourCase{"fast", 0.03}),
                         [](const ::testing::TestParamInfo<HourCase>& info) { return info.param.name; });

// Renders the stream block by block, a block every 5 ms of wall clock, the
// game's clock in step with it.
struct StreamRun {
  SpeakerStream stream{kRate};
  Bursts bursts;
  int64_t wall = 0;
  void blocks(int n) {
    std::vector<float> block(kBlock);
    for (int i = 0; i < n; ++i, wall += 5'000'000) {
      stream.fill(block.data(), kBlock, wall, wall);
      bursts.see(block.data(), kBlock);
    }
  }
};

TEST(SpeakerStream, ATonePastItsStartWhenItArrivesStillSoundsWhole) {
  StreamRun run;
  run.blocks(100);
  // Queued for 20 ms ago (the game was in a burst of polling): 30 ticks.
  run.stream.add(SoundEntry{701, 30, soundTickAt(run.wall - 20'000'000)});
  run.blocks(20);
  const auto& heard = run.bursts.all();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, 100 * kBlock) << "starts in the next block";
  // Catching up with the game's clock afterwards plays it at most 6.25% faster.
  EXPECT_NEAR(static_cast<double>(heard[0].length), samplesOf(30) + kRate / 1000, samplesOf(30) * 0.07);
}

TEST(SpeakerStream, AToneOnASilentSpeakerSoundsWithinTheLeadAndABlock) {
  StreamRun run;
  run.blocks(100);
  const int64_t start = soundTickAt(run.wall) + 1;
  run.stream.add(SoundEntry{701, 30, start});
  run.blocks(20);
  const auto& heard = run.bursts.all();
  ASSERT_EQ(heard.size(), 1u);
  const double late = toMs(heard[0].first) - timeToSeconds(soundTickStart(start)) * 1000;
  EXPECT_GE(late, 0.0);
  EXPECT_LE(late, timeToSeconds(SpeakerStream::kLead) * 1000 + toMs(kBlock));
}

TEST(SpeakerStream, PausedItFadesOutWaitsAndGoesOnWhereItStood) {
  StreamRun run;
  run.blocks(10);
  run.stream.add(SoundEntry{701, 300, soundTickAt(run.wall) + 1});  // about half a second
  run.blocks(20);
  run.stream.setPaused(true);
  const int64_t stoodAt = run.stream.nextSample();
  std::vector<float> block(kBlock);
  run.stream.fill(block.data(), kBlock, run.wall, run.wall);
  EXPECT_LT(std::fabs(block.back()), 0.001f) << "faded out within the block";
  EXPECT_LT(std::fabs(block.front()), 0.2f);
  run.stream.fill(block.data(), kBlock, run.wall + 5'000'000, run.wall);
  EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
  EXPECT_EQ(run.stream.nextSample(), stoodAt + kBlock) << "only the fading block moved on";
  // Ten seconds later the game's clock goes on from where it stood.
  const int64_t resumedWall = run.wall + 10 * kSecond;
  run.stream.setPaused(false);
  run.stream.fill(block.data(), kBlock, resumedWall, run.wall);
  EXPECT_NEAR(static_cast<double>(run.stream.nextSample()), stoodAt + 2 * kBlock, 2) << "the tone goes on";
  EXPECT_GT(*std::max_element(block.begin(), block.end()), 0.01f);
}

}  // namespace
