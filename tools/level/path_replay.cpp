/*
 * Plays move lists frame by frame and records enough to resume or compare runs later. A replay
 * keeps periodic snapshots and a state hash per frame; changed moves start from the nearest
 * earlier snapshot instead of the entry, and a matching hash shows that they have rejoined the
 * recorded run. The level numbers recorded per frame are cut into spans, and taps are found within
 * those.
 */
#include "path_replay.h"

namespace {

constexpr size_t kOvertimeFrames = 2000;  // how much longer than the replay a changed run may take

void playOn(FrameStepper& stepper, Replay& replay, const std::vector<Move>& moves, GameSnapshot at) {
  // Continues at the first frame not yet recorded, so this serves a new replay and one cut back by
  // replayFrom. Events, levelAfter and hashAfter must grow together, because frames() is taken
  // from levelAfter.
  for (size_t i = replay.frames(); i < moves.size(); ++i) {
    if (i % Replay::kCheckpointFrames == 0) replay.checkpoints.push_back(at);
    FrameStep step = stepper.step(at, moves[i]);
    replay.events.push_back(step.events);
    replay.end = step.end;
    replay.endTime = step.endTime;
    if (!step.playing()) {
      // The ending frame keeps the level number from before the step and a placeholder hash of 0,
      // so the arrays stay equally long.
      replay.levelAfter.push_back(static_cast<int>(at.state.levelNumber));
      replay.hashAfter.push_back(0);
      break;
    }
    at = std::move(step.after);
    replay.levelAfter.push_back(static_cast<int>(at.state.levelNumber));
    replay.hashAfter.push_back(snapshotHash(at));
  }
}

}  // namespace

std::vector<KeyEvent> Replay::allEvents() const {
  std::vector<KeyEvent> all;
  for (const auto& frame : events) all.insert(all.end(), frame.begin(), frame.end());
  return all;
}

Replay replayMoves(FrameStepper& stepper, const GameSnapshot& entry, const std::vector<Move>& moves) {
  Replay replay;
  playOn(stepper, replay, moves, entry);
  return replay;
}

void replayFrom(FrameStepper& stepper, Replay& replay, const std::vector<Move>& moves, size_t frame) {
  // Frame 70 gives c = 2 and start = 64. The checkpoint must exist, so frame has to lie within the
  // recorded frames.
  const size_t c = frame / Replay::kCheckpointFrames;
  const size_t start = c * Replay::kCheckpointFrames;
  // Copied before the resize drops it; playOn stores it again when it starts at this frame.
  const GameSnapshot at = replay.checkpoints[c];
  replay.checkpoints.resize(c);
  replay.events.resize(start);
  replay.levelAfter.resize(start);
  replay.hashAfter.resize(start);
  replay.end = GameEnd::None;
  playOn(stepper, replay, moves, at);
}

std::vector<Move> heldMoves(const std::vector<Move>& moves) {
  std::vector<Move> held(moves.size());
  // Up moves before the first arrow count as holding Right.
  Move current = Move::Right;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (moves[i] != Move::Up) current = moves[i];
    held[i] = current;
  }
  return held;
}

std::vector<LevelSpan> levelSpans(const Replay& replay) {
  std::vector<LevelSpan> spans;
  const size_t n = replay.frames();
  size_t first = 0;
  for (size_t i = 0; i < n; ++i) {
    const bool lastFrame = i + 1 == n;
    // Levels 1, 1, 2, 2 ending at the goal give the spans [0, 2) and [2, 4). A last run that does
    // not end at the goal gives none.
    if (!lastFrame && replay.levelAfter[i + 1] == replay.levelAfter[i]) continue;
    const int level = replay.levelAfter[i];
    const bool goal = lastFrame && replay.end == GameEnd::Goal;
    if (level > 0 && (goal || !lastFrame)) spans.push_back({level, first, i + 1});
    first = i + 1;
  }
  return spans;
}

std::vector<Tap> tapsOf(const std::vector<Move>& moves, const std::vector<LevelSpan>& spans) {
  std::vector<Tap> taps;
  for (size_t s = 0; s < spans.size(); ++s) {
    for (size_t i = spans[s].first; i < spans[s].end; ++i) {
      // A run of Up across a level boundary is split: Up at 10 to 13 with a span starting at 12
      // gives two taps of length 2.
      if (moves[i] != Move::Up || (i > spans[s].first && moves[i - 1] == Move::Up)) continue;
      size_t length = 1;
      while (i + length < spans[s].end && moves[i + length] == Move::Up) ++length;
      taps.push_back({s, i, length});
    }
  }
  return taps;
}

bool finishesLevel(FrameStepper& stepper, const Replay& replay, const std::vector<Move>& moves,
                   const LevelSpan& span, size_t from, size_t settled) {
  const size_t c = from / Replay::kCheckpointFrames;
  GameSnapshot at = replay.checkpoints[c];
  // Held on when the moves run out before the level is done, up to kOvertimeFrames past the span.
  const Move held = heldMoves(moves)[span.end - 1];
  for (size_t i = c * Replay::kCheckpointFrames; i < span.end + kOvertimeFrames; ++i) {
    FrameStep step = stepper.step(at, i < moves.size() ? moves[i] : held);
    if (step.end == GameEnd::Goal) return true;
    if (!step.playing()) return false;
    at = std::move(step.after);
    if (at.state.levelNumber > span.level) return true;
    // Equal state proves nothing while the moves still differ, so the comparison waits for
    // settled: with 103, the first frame compared is 102.
    if (i + 1 >= settled && i < replay.frames() && replay.hashAfter[i] == snapshotHash(at)) return true;
  }
  return false;
}

std::vector<Move> withoutTap(const std::vector<Move>& moves, const Tap& tap) {
  std::vector<Move> out = moves;
  const std::vector<Move> held = heldMoves(moves);
  for (size_t k = 0; k < tap.length; ++k) out[tap.first + k] = held[tap.first + k];
  return out;
}
