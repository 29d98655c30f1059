#include "plain_moves.h"

namespace {
constexpr size_t kSlack = 2000;  // frames a run without a tap may take beyond the moves found
}  // namespace

void plainMoves(EnginePool& pool, std::vector<Move>& moves, Replay& replay) {
  if (moves.empty()) return;
  moves.resize(moves.size() + kSlack, heldMoves(moves).back());
  std::vector<LevelSpan> spans = levelSpans(replay);
  const std::vector<Tap> taps = tapsOf(moves, spans);
  // First every tap alone against the moves as found, all at once; then the
  // ones that could go, in turn, against the moves as they have become.
  std::vector<char> spare(taps.size(), 0);
  pool.forEach(taps.size(), [&](FrameStepper& stepper, size_t i) {
    const Tap& tap = taps[i];
    spare[i] = finishesLevel(stepper, replay, withoutTap(moves, tap), spans[tap.span], tap.first,
                             tap.first + tap.length);
  });
  for (size_t i = 0; i < taps.size(); ++i) {
    if (!spare[i] || taps[i].span >= spans.size()) continue;
    const Tap& tap = taps[i];
    pool.forEach(1, [&](FrameStepper& stepper, size_t) {
      std::vector<Move> fewer = withoutTap(moves, tap);
      if (!finishesLevel(stepper, replay, fewer, spans[tap.span], tap.first, tap.first + tap.length)) return;
      // The later levels must still go as well: played again to the end.
      Replay changed = replay;
      replayFrom(stepper, changed, fewer, tap.first);
      if (changed.end != replay.end || levelSpans(changed).size() < levelSpans(replay).size()) return;
      moves = std::move(fewer);
      replay = std::move(changed);
    });
    spans = levelSpans(replay);
  }
  moves.resize(replay.frames());
}
