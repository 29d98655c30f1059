#pragma once

#include <cstdint>
#include <vector>

#include "engine_pool.h"

// A run of moves played again frame by frame from the entry: what each frame
// did, and a snapshot every kCheckpointFrames frames to start other runs from.
struct Replay {
  static constexpr size_t kCheckpointFrames = 32;
  std::vector<std::vector<KeyEvent>> events;  // the key events of each frame
  std::vector<int> levelAfter;                // the level number after each frame
  std::vector<uint64_t> hashAfter;            // the snapshot hash after each frame
  std::vector<GameSnapshot> checkpoints;      // before frames 1, 33, 65, ...
  GameEnd end = GameEnd::None;                // how the last frame ended
  VirtualTime endTime = 0;                    // when the last frame ended
  size_t frames() const { return levelAfter.size(); }
  std::vector<KeyEvent> allEvents() const;
};

Replay replayMoves(FrameStepper& stepper, const GameSnapshot& entry, const std::vector<Move>& moves);
// Plays `moves` again from the checkpoint at or before `frame` (the moves
// before it are unchanged).
void replayFrom(FrameStepper& stepper, Replay& replay, const std::vector<Move>& moves, size_t frame);

// The arrow held at each frame: the move itself, or for Up the arrow held
// before it.
std::vector<Move> heldMoves(const std::vector<Move>& moves);

// The frames [first, end) of one level, finished at the next level or the goal.
struct LevelSpan {
  int level;
  size_t first, end;
};
std::vector<LevelSpan> levelSpans(const Replay& replay);

// A tap: a run of Up moves, within one level.
struct Tap {
  size_t span;   // index into the level spans
  size_t first;  // first Up frame
  size_t length;
};
std::vector<Tap> tapsOf(const std::vector<Move>& moves, const std::vector<LevelSpan>& spans);

// Plays `moves` from the checkpoint before frame `from`; true when the level
// of `span` is finished, or the run is back at the replay's own snapshot
// after frame `settled` (from there on it goes as the replay did).
bool finishesLevel(FrameStepper& stepper, const Replay& replay, const std::vector<Move>& moves,
                   const LevelSpan& span, size_t from, size_t settled);

// The moves with `tap` taken out (its frames hold the arrow held around it).
std::vector<Move> withoutTap(const std::vector<Move>& moves, const Tap& tap);
