#include "beam_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_map>

namespace {

constexpr double kLevelLength = LevelStore::kColumns * 20.0;
constexpr int kMoveStride = 4;           // arrows change every 4th frame; Up is tried every frame
constexpr int kCheckpointFrames = 64;    // a frontier is kept this often, for going back
constexpr int kBackFrames = 300;         // how far a dead end goes back, at least
constexpr size_t kCheckpointsKept = 24;
constexpr size_t kCheckpointRuns = 64;   // runs a checkpoint keeps (the furthest first)
constexpr double kSpreadPixels = 2;      // the k-th stretch behind the front ends k x k x this many pixels back
constexpr long kCalmFrames = 1500;       // frames past a dead end after which the width halves again

// A move in the tree of runs: the moves of a run are found by following parents.
struct Node {
  uint32_t parent;
  Move move;
};

struct Live {
  GameSnapshot snapshot;
  uint32_t node = 0;
  Move held = Move::Right;  // the arrow held (Up taps come back to it)
  int changes = 0;          // key changes so far: fewer is a plainer script
  double progress = 0;
};

struct Checkpoint {
  long frame;
  std::vector<Live> frontier;
};

int speedClass(const GameSnapshot& s) {
  const int speed = std::clamp(static_cast<int>(std::floor(s.state.speedX * 4)), 0, 16);
  const int rise = s.state.speedY == 0.0 ? 0 : (s.state.speedY < 0 ? 1 : 2);
  return speed * 3 + rise;
}

// `width` of `pool` into `kept`: half the furthest, taken in turn from each
// speed class, then one from each stretch of kSpreadPixels behind them, so
// that runs which waited (for a beam to fade, an enemy to pass) live on.
void keepSpread(std::vector<Live>& pool, int width, std::vector<Live>& kept) {
  std::vector<size_t> order(pool.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Live& x = pool[a];
    const Live& y = pool[b];
    return x.progress != y.progress ? x.progress > y.progress : x.changes < y.changes;
  });
  const size_t wanted = std::min(pool.size(), static_cast<size_t>(width));
  std::vector<char> taken(pool.size(), 0);
  std::vector<size_t> picks;
  std::unordered_map<int, std::vector<size_t>> classes;
  std::vector<int> classOrder;
  for (size_t i : order) {
    const int c = speedClass(pool[i].snapshot);
    if (!classes.count(c)) classOrder.push_back(c);
    classes[c].push_back(i);
  }
  const auto take = [&](size_t i) {
    if (taken[i] || picks.size() >= wanted) return;
    taken[i] = 1;
    picks.push_back(i);
  };
  for (size_t round = 0; picks.size() < (wanted + 1) / 2; ++round) {
    for (int c : classOrder) {
      if (round < classes[c].size()) take(classes[c][round]);
      if (picks.size() >= (wanted + 1) / 2) break;
    }
  }
  // Stretches widen with the distance behind the front: a run far behind
  // stands for a long wait, and waits of every length are kept.
  const double front = pool[order[0]].progress;
  const auto stretchOf = [&](const Live& live) {
    return static_cast<long>(std::floor(std::sqrt(std::max(0.0, front - live.progress) / kSpreadPixels)));
  };
  std::unordered_map<long, char> stretches;
  for (size_t i : picks) stretches[stretchOf(pool[i])] = 1;
  for (size_t i : order) {
    if (stretches.try_emplace(stretchOf(pool[i]), 1).second) take(i);
  }
  for (size_t i : order) take(i);
  kept.clear();
  for (size_t i : picks) kept.push_back(std::move(pool[i]));
}

// Runs grouped by the speed they are heading for (the arrow they hold, or
// held last), each group keeping its share of `width` (see keepSpread): runs
// that go slow for a while live on beside those that run.
void keepByTarget(std::vector<Live>& pool, int width, std::vector<Live>& kept) {
  std::map<float, std::vector<Live>> groups;
  for (Live& live : pool) groups[live.snapshot.loop.targetSpeedX.bits()].push_back(std::move(live));
  const int share = std::max(1, width / static_cast<int>(groups.size()));
  kept.clear();
  std::vector<Live> part;
  for (auto& [target, members] : groups) {
    keepSpread(members, share, part);
    for (Live& live : part) kept.push_back(std::move(live));
  }
}

struct Trial {
  size_t from;
  Move move;
  FrameStep step;
  uint64_t hash = 0;
  bool ran = false;
};

std::vector<Move> movesTo(const std::vector<Node>& nodes, uint32_t node) {
  std::vector<Move> moves;
  for (uint32_t n = node; n != 0; n = nodes[n].parent) moves.push_back(nodes[n].move);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

// How far into the episode a snapshot is: levels, then pixels.
double progressOf(const GameSnapshot& s) {
  return s.state.levelNumber * kLevelLength + (s.state.scrollColumn - 16) * 20 + s.state.playerX;
}

// The level column under the middle of the hero.
int heroColumn(const GameSnapshot& s) {
  return static_cast<int>(s.state.scrollColumn) - 16 + static_cast<int>(std::floor((s.state.playerX + 9) / 20));
}

}  // namespace

SearchResult searchEpisode(EnginePool& pool, const SearchLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const auto outOfTime = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > limits.seconds;
  };
  std::vector<Node> nodes{{0, Move::Nothing}};  // node 0: the entry
  std::vector<Live> frontier{Live{*pool.entry(), 0, Move::Right, 0, progressOf(*pool.entry())}};
  std::deque<Checkpoint> checkpoints;
  SearchResult result;
  double best = frontier[0].progress;
  uint32_t bestNode = 0;
  GameSnapshot bestKept = *pool.entry();
  long frame = 0, gainFrame = 0, restartFrame = 0, calmFrom = 0;
  int width = limits.width;
  // Kept from frame to frame, so their memory is reused.
  std::vector<Trial> trials;
  std::vector<size_t> firstTrial;  // for each run of the frontier, its first trial (the arrow it holds)
  std::vector<Live> next;
  std::unordered_map<uint64_t, size_t> seen;

  for (;;) {
    if (frame % kCheckpointFrames == 0) {
      checkpoints.push_back({frame, {}});
      const size_t keep = std::min(frontier.size(), kCheckpointRuns);
      checkpoints.back().frontier.assign(frontier.begin(), frontier.begin() + static_cast<long>(keep));
      if (checkpoints.size() > kCheckpointsKept) checkpoints.pop_front();
    }
    // One job a run: the arrow it holds first, the other arrows on every
    // 4th frame, then Up only if the held arrow found the hero standing
    // (elsewhere Up asks for nothing).
    size_t count = 0;
    firstTrial.assign(frontier.size() + 1, 0);
    for (size_t i = 0; i < frontier.size(); ++i) {
      firstTrial[i] = count;
      for (Move m : {frontier[i].held, Move::Right, Move::Nothing, Move::Left, Move::Up}) {
        const bool again = m != Move::Up && m == frontier[i].held && count > firstTrial[i];
        if (again || (m != frontier[i].held && m != Move::Up && frame % kMoveStride != 0)) continue;
        if (count == trials.size()) trials.emplace_back();
        trials[count].from = i;
        trials[count++].move = m;
      }
    }
    firstTrial[frontier.size()] = count;
    pool.forEach(frontier.size(), [&](FrameStepper& stepper, size_t i) {
      const FrameStep& held = trials[firstTrial[i]].step;
      for (size_t t = firstTrial[i]; t < firstTrial[i + 1]; ++t) {
        Trial& trial = trials[t];
        trial.ran = trial.move != Move::Up || (held.playing() && held.mayJump);
        if (!trial.ran) continue;
        trial.step = stepper.step(frontier[i].snapshot, trial.move);
        if (trial.step.playing()) trial.hash = snapshotHash(trial.step.after);
      }
    });

    next.clear();
    seen.clear();
    for (size_t i = 0; i < count; ++i) {
      if (!trials[i].ran) continue;
      FrameStep& step = trials[i].step;
      const Live& from = frontier[trials[i].from];
      const Move move = trials[i].move;
      if (step.end == GameEnd::Goal || (step.playing() && step.after.state.levelNumber > limits.lastLevel)) {
        nodes.push_back({from.node, move});
        result.solved = true;
        result.moves = movesTo(nodes, static_cast<uint32_t>(nodes.size() - 1));
        result.furthestLevel = static_cast<int>(from.snapshot.state.levelNumber);
        result.furthestColumn = heroColumn(from.snapshot);
        return result;
      }
      if (step.error) result.gameError = step.error;
      if (!step.playing()) continue;
      if (move == Move::Up && !step.after.loop.jumpRequest) continue;  // a tap that asked for nothing
      const Move held = move == Move::Up ? from.held : move;
      const int changes = from.changes + (move != from.held ? 1 : 0);
      const auto [at, fresh] = seen.try_emplace(trials[i].hash, next.size());
      if (!fresh) {
        Live& other = next[at->second];
        if (other.changes <= changes) continue;
        nodes[other.node] = {from.node, move};
        other.held = held;
        other.changes = changes;
        continue;
      }
      nodes.push_back({from.node, move});
      const double progress = progressOf(step.after);
      next.push_back(Live{std::move(step.after), static_cast<uint32_t>(nodes.size() - 1), held, changes, progress});
      if (progress > best) {
        best = progress;
        bestNode = next.back().node;
        bestKept = next.back().snapshot;
        gainFrame = frame;
      }
    }
    ++frame;
    const bool deadEnd = next.empty() || frame - std::max(gainFrame, restartFrame) > limits.stallFrames;
    if (outOfTime()) {
      result.outOfTime = true;
      break;
    }
    if (deadEnd) {
      width *= 2;
      if (width > limits.widestWidth) break;
      std::fprintf(stderr, "level %d column %d: a dead end; going back with %d runs\n",
                   static_cast<int>(bestKept.state.levelNumber), heroColumn(bestKept), width);
      calmFrom = frame;
      // Back to before the furthest point was reached, where another way may start.
      const long back = std::min(frame, gainFrame) - kBackFrames;
      while (checkpoints.size() > 1 && checkpoints.back().frame > back) checkpoints.pop_back();
      frame = checkpoints.back().frame;
      frontier = checkpoints.back().frontier;
      checkpoints.pop_back();
      restartFrame = frame;
      continue;
    }
    if (width > limits.width && frame > calmFrom + kCalmFrames) {
      width /= 2;
      calmFrom = frame;
    }
    keepByTarget(next, width, frontier);
  }
  result.moves = movesTo(nodes, bestNode);
  result.furthestLevel = static_cast<int>(bestKept.state.levelNumber);
  result.furthestColumn = heroColumn(bestKept);
  return result;
}
