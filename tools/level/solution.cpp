/*
 * Joins search, replay, tap removal and margin measurement into one solution. solveOn needs a pool
 * whose entry snapshot exists, which solveAlone checks before calling it.
 */
#include "solution.h"

#include "plain_moves.h"

Solution solveOn(EnginePool& pool, const SearchLimits& limits) {
  Solution s;
  s.found = searchEpisode(pool, limits);
  s.moves = s.found.moves;
  // The replay has to exist before plainMoves, which tests each removal from its checkpoints.
  pool.forEach(1, [&](FrameStepper& stepper, size_t) { s.replay = replayMoves(stepper, *pool.entry(), s.moves); });
  plainMoves(pool, s.moves, s.replay);
  return s;
}

AloneSolution solveAlone(const GameDirectories& dirs, const LevelStart& level, int jobs, SearchLimits limits,
                         std::optional<int> soundMode) {
  AloneSolution alone;
  ProgramStart start{dirs, {}, {}, {}, {}, level};
  EnginePool pool(start, jobs, soundMode);
  if (!pool.entry() || !pool.failure().empty()) {
    alone.failure = pool.failure();
    return alone;
  }
  alone.firstFrame = pool.entry()->machine.now;
  // The limits are a copy, so the caller's own keep their last level.
  limits.lastLevel = level.level;
  alone.solution = solveOn(pool, limits);
  // Unsolved returns without figures but keeps how far the search came.
  if (!alone.solution.found.solved) return alone;
  const std::vector<LevelFigures> figures = measureLevels(pool, alone.solution.moves, alone.solution.replay);
  if (!figures.empty()) alone.figures = figures.front();
  return alone;
}
