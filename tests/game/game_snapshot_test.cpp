#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_loop.h"
#include "game/game_loop_harness.h"
#include "platform/play_script.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

constexpr long kSampleEvery = 23;  // frames between two snapshots along the play
constexpr long kCheckedFrames = 210;
constexpr long kMostFrames = 20000;

// A level of a shipped file and its committed play script (STEM-K.play).
struct PlayedLevel {
  fs::path levelFile;
  int level = 0;
  fs::path script;
};

void PrintTo(const PlayedLevel& level, std::ostream* os) { *os << level.script.filename().string(); }

std::vector<PlayedLevel> playedLevels() {
  std::vector<PlayedLevel> levels;
  const std::regex name(R"((\w+)-(\d+)\.play)");
  for (const auto& entry : fs::directory_iterator(fs::path(FROSTOPIA_SOURCE_DIR) / "tests/level/plays")) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    for (const auto& game : fs::directory_iterator(FROSTOPIA_GAME_DIR)) {
      std::string ext = game.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (game.path().stem() == m[1].str() && ext == ".lev") {
        levels.push_back({game.path(), std::stoi(m[2].str()), entry.path()});
      }
    }
  }
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.script < b.script; });
  return levels;
}

// What one frame did, as the trace would tell it, and the hash of the moment
// it left.
std::string frameRecord(const GameSession& session, long n, GameEnd end) {
  const GameState& s = session.state;
  std::ostringstream out;
  out << std::setprecision(9) << n << " t " << session.machine.now() << " end " << gameEndCause(end) << " state " << s.playerX.bits() << ' '
      << s.playerY.bits() << ' ' << s.scrollColumn.bits() << ' ' << s.speedX.bits() << ' ' << s.speedY.bits() << ' '
      << s.levelNumber.bits() << " sounds";
  const int64_t tick = soundTickAt(session.machine.now());
  for (const SoundEntry& e : session.machine.sound.contents().entries) {
    if (e.endTick() > tick) out << ' ' << e.hz << '/' << e.ticks << '@' << e.startTick;
  }
  if (end == GameEnd::None) out << " hash " << snapshotHash(takeSnapshot(session));
  return out.str();
}

std::vector<ScriptEvent> eventsAfter(const std::vector<ScriptEvent>& script, VirtualTime t) {
  std::vector<ScriptEvent> later;
  for (const ScriptEvent& e : script) {
    if (e.time > t && e.kind != ScriptEvent::Kind::Quit) later.push_back(e);
  }
  return later;
}

VirtualTime quitTime(const std::vector<ScriptEvent>& script) {
  for (const ScriptEvent& e : script) {
    if (e.kind == ScriptEvent::Kind::Quit) return e.time;
  }
  return INT64_MAX;
}

struct Sample {
  long frame;
  GameSnapshot snapshot;
};

// Plays the level by its script, frame by frame, with a snapshot every
// kSampleEvery frames; then restores each snapshot (the last first, into a
// session that has moved on) and plays kCheckedFrames frames from it.
class RestoreCheck : public FrameRunner {
 public:
  explicit RestoreCheck(std::vector<ScriptEvent> script) : script_(std::move(script)) {}

  GameEnd runFrames(GameSession& session) override {
    session.machine.setScript(eventsAfter(script_, session.machine.now()));
    const VirtualTime quit = quitTime(script_);
    for (long n = 1; n <= kMostFrames && session.machine.now() < quit; ++n) {
      if ((n - 1) % kSampleEvery == 0) samples.push_back({n - 1, takeSnapshot(session)});
      const GameEnd end = runFrame(session);
      played.push_back(frameRecord(session, n, end));
      if (end != GameEnd::None) break;
    }
    for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
      restoreSnapshot(session, s->snapshot);
      session.machine.setScript(eventsAfter(script_, session.machine.now()));
      std::vector<std::string>& again = replayed.emplace_back();
      for (long n = s->frame + 1; n <= s->frame + kCheckedFrames && n <= static_cast<long>(played.size()); ++n) {
        const GameEnd end = runFrame(session);
        again.push_back(frameRecord(session, n, end));
        if (end != GameEnd::None) break;
      }
    }
    std::reverse(replayed.begin(), replayed.end());
    return GameEnd::Esc;
  }

  std::vector<Sample> samples;
  std::vector<std::string> played;                 // frame by frame, the play
  std::vector<std::vector<std::string>> replayed;  // for each sample, the frames after it played again

 private:
  std::vector<ScriptEvent> script_;
};

class GameSnapshotTest : public ::testing::TestWithParam<PlayedLevel> {
 protected:
  // Plays the level as shipped_levels_test does: entered from the last view
  // of the level before, as in an episode.
  void play() {
    const PlayedLevel& level = GetParam();
    GameLoopHarness harness("snapshot-" + level.script.stem().string());
    fs::copy_file(level.levelFile, harness.dir() / "test.lev");
    const std::string text = fileText(level.script);
    RestoreCheck check(parsePlayScript(text, harness.dir()));
    harness.program().frameRunner = &check;
    harness.run(GameState{280, -100, 647, 0, 0, static_cast<double>(level.level - 1)}, 1, text);
    samples_ = std::move(check.samples);
    played_ = std::move(check.played);
    replayed_ = std::move(check.replayed);
  }

  std::vector<Sample> samples_;
  std::vector<std::string> played_;
  std::vector<std::vector<std::string>> replayed_;
};

// Restored anywhere along the play, a snapshot goes on exactly as the play
// did: the same states, times and sounds, frame by frame, and the same hashes.
TEST_P(GameSnapshotTest, RestoredSnapshotPlaysOnAsThePlayDid) {
  play();
  ASSERT_GT(samples_.size(), 100u);
  for (size_t i = 0; i < samples_.size(); ++i) {
    const std::vector<std::string>& again = replayed_[i];
    const auto left = static_cast<long>(played_.size()) - samples_[i].frame;
    ASSERT_EQ(static_cast<long>(again.size()), std::min(kCheckedFrames, left)) << "restored at frame " << samples_[i].frame;
    for (size_t n = 0; n < again.size(); ++n) {
      ASSERT_EQ(again[n], played_[static_cast<size_t>(samples_[i].frame) + n])
          << "restored at frame " << samples_[i].frame << ", the frame after it by " << n + 1;
    }
  }
}

// Flips bit 0 of every byte of `value` in `s` in turn (the bytes from
// skipFrom to skipTo left alone): whenever the value then differs, the hash
// differs too, and when it does not (a padding byte) the hash is the same.
template <typename T>
void expectEveryChangeHashed(const GameSnapshot& s, T GameSnapshot::*value, const char* name, size_t skipFrom = 0,
                             size_t skipTo = 0) {
  const uint64_t hash = snapshotHash(s);
  std::string unhashed, padding;
  for (size_t byte = 0; byte < sizeof(T); ++byte) {
    if (byte >= skipFrom && byte < skipTo) continue;
    GameSnapshot changed = s;
    reinterpret_cast<unsigned char*>(&(changed.*value))[byte] ^= 1;
    const bool same = changed.*value == s.*value;
    if (same != (snapshotHash(changed) == hash)) (same ? padding : unhashed) += " " + std::to_string(byte);
  }
  EXPECT_EQ(unhashed, "") << name << ": a change in these bytes is not hashed";
  EXPECT_EQ(padding, "") << name << ": these bytes are padding, yet hashed";
}

// Every change to the values a snapshot keeps changes its hash, at every
// sample along the play: so two snapshots with the same hash hold the same
// values, and go on alike (as the test above shows of a restored one).
TEST_P(GameSnapshotTest, EveryKeptValueIsHashed) {
  play();
  for (size_t i = 0; i < samples_.size(); i += 7) {
    SCOPED_TRACE("frame " + std::to_string(samples_[i].frame));
    const GameSnapshot& s = samples_[i].snapshot;
    const auto* loop = reinterpret_cast<const unsigned char*>(&s.loop);
    const auto* typed = reinterpret_cast<const unsigned char*>(&s.loop.typedKeys);
    const auto typedAt = static_cast<size_t>(typed - loop);
    expectEveryChangeHashed(s, &GameSnapshot::loop, "loop", typedAt, typedAt + sizeof(s.loop.typedKeys));
    expectEveryChangeHashed(s, &GameSnapshot::state, "state");
    expectEveryChangeHashed(s, &GameSnapshot::enemies, "enemies");
    expectEveryChangeHashed(s, &GameSnapshot::objects, "objects");
    expectEveryChangeHashed(s, &GameSnapshot::cheatLength, "cheatLength");
    GameSnapshot typedMore = s;
    typedMore.loop.typedKeys += 'a';
    EXPECT_NE(snapshotHash(typedMore), snapshotHash(s));
    GameSnapshot levelChanged = s;
    levelChanged.level[levelChanged.level.size() / 2] ^= 1;
    EXPECT_NE(snapshotHash(levelChanged), snapshotHash(s));
    GameSnapshot later = s;
    later.machine.now += 1;
    EXPECT_NE(snapshotHash(later), snapshotHash(s));
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameSnapshotTest, ::testing::ValuesIn(playedLevels()),
                         [](const ::testing::TestParamInfo<PlayedLevel>& info) {
                           std::string name = info.param.script.stem().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
