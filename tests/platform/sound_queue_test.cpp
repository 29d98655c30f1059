#include "platform/sound_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/game_error.h"
#include "support/test_host.h"
#include "support/trace_into.h"
#include "support/error_of.h"
#include "platform/temporary_directory.h"

namespace {

struct Queued {
  int hz;
  int64_t ticks;
  bool operator==(const Queued&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Queued& q) {
  return out << "(" << q.hz << " Hz, " << q.ticks << ")";
}

// A machine whose queue reports every entry it takes.
class SoundQueueTest : public ::testing::Test {
 protected:
  SoundQueueTest() {
    m.host.onSound = [this](const SoundEntry& e) {
      queued.push_back({e.hz, e.ticks});
      starts.push_back(e.startTick);
    };
  }
  SoundQueue& sound() { return m.machine.sound; }
  int64_t tickNow() const { return soundTickAt(m.machine.now()); }

  TestMachine m;
  std::vector<Queued> queued;
  std::vector<int64_t> starts;
};

TEST_F(SoundQueueTest, ConfirmationJingleQueuesItsEntriesAndReturnsOnTheFirstTonesLastTick) {
  sound().playTune("MFO3A50P25D#50");
  EXPECT_EQ(queued, (std::vector<Queued>{{880, 21}, {0, 3}, {0, 48}, {622, 21}, {0, 3}}));
  // Queued on a silent engine at tick 0: the first entry starts at tick 1.
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 22, 25, 73, 94}));
  EXPECT_EQ(m.machine.now(), soundTickStart(21));
  EXPECT_EQ(sound().entries().size(), 5u);
}

struct TuneCase {
  std::vector<const char*> tunes;
  std::vector<Queued> last;  // entries of the last tune
};

class TuneTable : public SoundQueueTest, public ::testing::WithParamInterface<TuneCase> {};

TEST_P(TuneTable, QueuesTheseEntries) {
  const auto& c = GetParam();
  for (size_t i = 0; i < c.tunes.size(); ++i) {
    queued.clear();
    sound().playTune(c.tunes[i]);
  }
  EXPECT_EQ(queued, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Tunes, TuneTable,
    ::testing::Values(TuneCase{{"GG#50"}, {{1568, 262}, {0, 37}, {1661, 21}, {0, 3}}},
                      // The octave a tune leaves is the octave of the next.
                      TuneCase{{"a50"}, {{1760, 21}, {0, 3}}},
                      TuneCase{{"MBO3C50", "a50"}, {{880, 21}, {0, 3}}},
                      TuneCase{{"MBO3C50", "O4C50", "a50"}, {{1760, 21}, {0, 3}}},
                      // Lengths at tempo 120: note = tone + silence, pause.
                      TuneCase{{"MBC50P50"}, {{1047, 21}, {0, 3}, {0, 24}}},
                      TuneCase{{"MBC25P25"}, {{1047, 42}, {0, 6}, {0, 48}}},
                      TuneCase{{"MBC20P20"}, {{1047, 52}, {0, 7}, {0, 60}}},
                      TuneCase{{"MBC10P10"}, {{1047, 105}, {0, 15}, {0, 120}}},
                      TuneCase{{"MBC4P4"}, {{1047, 262}, {0, 37}, {0, 300}}},
                      TuneCase{{"MBC64P64"}, {{1047, 15}, {0, 1}, {0, 18}}},
                      TuneCase{{"MBC1"}, {{1047, 1050}, {0, 150}}},
                      // Frequencies: the octave 6 table halved, halves rounded up.
                      TuneCase{{"MBO0C64"}, {{65, 15}, {0, 1}}},
                      TuneCase{{"MBO6B64"}, {{7902, 15}, {0, 1}}},
                      TuneCase{{"MBO2A64 O5 c#64"}, {{440, 15}, {0, 1}, {2218, 15}, {0, 1}}},
                      // Sharps and flats, either case, blanks and tabs between commands.
                      TuneCase{{"mb o4 d+64\tE-64 b-64 g-64 a-64 d-64"},
                               {{1245, 15},
                                {0, 1},
                                {1245, 15},
                                {0, 1},
                                {1865, 15},
                                {0, 1},
                                {1480, 15},
                                {0, 1},
                                {1661, 15},
                                {0, 1},
                                {1109, 15},
                                {0, 1}}},
                      // A pause of length 0 does nothing; mode commands queue nothing.
                      TuneCase{{"MBP0"}, {}}, TuneCase{{"MF"}, {}}));

TEST_F(SoundQueueTest, MisusedTunesAreError5) {
  for (const char* tune : {"B#", "E#", "C-", "F-", "O7",   "O",  "C0",  "C65", "P65", "P",
                           "X",  "M",  "MX", "MN", "T120", "L4", "C4.", "O 3", ">",   "N20"}) {
    EXPECT_EQ(errorOf([&] { sound().playTune(tune); }), error::kIllegalFunctionCall) << tune;
  }
  // A run of digits is never taken for a valid number.
  EXPECT_EQ(errorOf([&] { sound().playTune("O0000000000000000000000000006"); }), 0);
  EXPECT_EQ(errorOf([&] { sound().playTune("O4294967302"); }), error::kIllegalFunctionCall);
}

TEST_F(SoundQueueTest, ToneDurationsInEngineTicks) {
  struct Case {
    float duration;
    int64_t ticks;  // 0: nothing queued
  };
  for (const Case c : {Case{0.5f, 16},
                       {0.4f, 13},
                       {0.2f, 6},
                       {0.1f, 3},
                       {0.05f, 1},
                       {0.02f, 0},
                       {0.0f, 0},
                       {1.0f, 33}}) {
    queued.clear();
    sound().playTone(440, c.duration);
    const std::vector<Queued> expected =
        c.ticks == 0 ? std::vector<Queued>{} : std::vector<Queued>{{440, c.ticks}};
    EXPECT_EQ(queued, expected) << c.duration;
  }
}

TEST_F(SoundQueueTest, FrequencyZeroIsSilenceAndFrequency20IsError5) {
  sound().playTone(0, 0.5f);
  EXPECT_EQ(queued, (std::vector<Queued>{{0, 16}}));
  struct Bad {
    int hz;
    double duration;
  };
  for (const Bad b : {Bad{20, 0.5}, {1, 0.5}, {36, 0.5}, {32768, 0.5}, {-1, 0.5}, {440, -0.5}}) {
    EXPECT_EQ(errorOf([&] { sound().playTone(b.hz, b.duration); }), error::kIllegalFunctionCall)
        << b.hz << " " << b.duration;
  }
  for (const int hz : {37, 32767}) {
    EXPECT_EQ(errorOf([&] { sound().playTone(hz, 0.5); }), 0) << hz;
  }
}

TEST_F(SoundQueueTest, ForegroundTonesInARowWaitForTheToneBeforeTheOneStillWaiting) {
  std::vector<int64_t> returned;
  for (int i = 0; i < 5; ++i) {
    sound().playTone(440, 0.5f);  // 16 ticks each
    returned.push_back(tickNow());
  }
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 17, 33, 49, 65}));
  EXPECT_EQ(returned, (std::vector<int64_t>{0, 0, 16, 32, 48}));
}

TEST_F(SoundQueueTest, BackgroundTonesNeverWait) {
  sound().playTune("MB");
  for (int i = 0; i < 5; ++i) sound().playTone(440, 0.5f);
  EXPECT_EQ(m.machine.now(), 0);
  EXPECT_TRUE(sound().busy());
}

TEST_F(SoundQueueTest, OneNoteForegroundTuneOnASilentQueueReturnsAtOnce) {
  sound().playTune("MFO3C");
  EXPECT_EQ(m.machine.now(), 0);
}

TEST_F(SoundQueueTest, PausingTuneLetsOnePauseGoByEachCall) {
  std::vector<int64_t> returned;
  size_t mostWaiting = 0;
  for (int i = 0; i < 6; ++i) {
    sound().playTune("mfp50");  // 24 ticks each
    returned.push_back(tickNow());
    mostWaiting = std::max(mostWaiting, static_cast<size_t>(std::count_if(
        sound().entries().begin(), sound().entries().end(),
        [&](const SoundEntry& e) { return e.startTick > tickNow(); })));
  }
  // Each call waits until the pause before it begins, then, the playing pause
  // keeping the queue busy, until that has one tick left: no pile-up.
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 25, 49, 73, 97, 121}));
  EXPECT_EQ(returned, (std::vector<int64_t>{0, 24, 48, 72, 96, 120}));
  EXPECT_EQ(mostWaiting, 1u);
}

// A run of calls to the queue, and the engine tick at which each returned.
struct PacingCase {
  const char* what;
  std::vector<std::function<void(SoundQueue&)>> calls;
  std::vector<int64_t> returned;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.what; }

class PacingTable : public SoundQueueTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTable, SilenceWaitsOnlyForASilenceNotBegun) {
  std::vector<int64_t> returned;
  for (const auto& call : GetParam().calls) {
    call(sound());
    returned.push_back(tickNow());
  }
  EXPECT_EQ(returned, GetParam().returned) << GetParam().what;
}

auto tone(int hz, double duration) {
  return [=](SoundQueue& q) { q.playTone(hz, duration); };
}
auto tune(const char* text) {
  return [=](SoundQueue& q) { q.playTune(text); };
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, PacingTable,
    ::testing::Values(
        // Silent tones pace like pauses (16 ticks each).
        PacingCase{"silent tones", {tone(0, 0.5), tone(0, 0.5), tone(0, 0.5)}, {0, 1, 17}},
        // A silent tone behind a pause, and a pause behind a silent tone.
        PacingCase{"mixed silences", {tune("mfp50"), tone(0, 0.5), tune("p50")}, {0, 1, 40}},
        // Behind a tone a silence does not wait; a tone behind a silence does not either.
        PacingCase{"silence after a tone", {tone(440, 0.5), tone(0, 0.5)}, {0, 0}},
        PacingCase{"tone after a silence", {tone(0, 0.5), tone(440, 0.5)}, {0, 0}},
        // A tune with a tone in it is not a silence, though it ends in one.
        PacingCase{"note after a silence", {tune("p50"), tune("c64")}, {0, 0}},
        // Background silences never wait.
        PacingCase{"background", {tune("mbp50"), tune("p50"), tone(0, 0.5)}, {0, 0, 0}},
        // A tune of several pauses paces on the silence before its first.
        PacingCase{"pauses", {tune("p50p50"), tune("p50p50")}, {0, 48}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(SoundQueueTest, ModeOnlyTuneWaitsForTheMusicAlreadyQueued) {
  sound().playTune("MBC");  // tone on ticks 1..262, silence 263..299
  EXPECT_EQ(m.machine.now(), 0);
  m.machine.runUntil(soundTickStart(5));
  sound().playTune("MF");
  EXPECT_EQ(tickNow(), 262);
  EXPECT_TRUE(sound().music().foreground);
}

TEST_F(SoundQueueTest, AtMost38EntriesWait) {
  std::string tune = "MB";
  for (int i = 0; i < 40; ++i) tune += "P64";  // 18 ticks each
  sound().playTune(tune);
  // The 39th waited for the engine to take the first (tick 1), the 40th for
  // the second (tick 19).
  EXPECT_EQ(tickNow(), 19);
  EXPECT_EQ(queued.size(), 40u);
  EXPECT_EQ(starts.back(), 1 + 39 * 18);
}

TEST_F(SoundQueueTest, EntriesAfterSilenceStartAtTheNextEngineTick) {
  sound().playTone(440, 0.05f);  // ticks 1..1
  m.machine.runUntil(soundTickStart(10) + 5);
  sound().playTone(440, 0.05f);
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 11}));
  EXPECT_EQ(sound().entries().size(), 1u);  // the finished one is forgotten
}

TEST(SoundQueueTrace, EveryQueuedEntryIsASoundEvent) {
  const TemporaryDirectory work("frostopia2-sound-test-");
  const auto file = work.path() / "sound_queue_trace.jsonl";
  {
    TestMachine m;
    ASSERT_TRUE(m.machine.trace.open(traceInto(file)));
    m.machine.sound.playTune("MBO3A50");
    m.machine.sound.playTone(0, 0.5f);
  }
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"ev\":\"sound\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"hz\":880,\"ticks\":21"), std::string::npos);
  EXPECT_NE(lines[1].find("\"hz\":0,\"ticks\":3"), std::string::npos);
  EXPECT_NE(lines[2].find("\"hz\":0,\"ticks\":16"), std::string::npos);
}

}  // namespace
