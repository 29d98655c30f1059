#include "margins.h"

#include <algorithm>

namespace {

// A key event whose timing is measured: a tap (frames first to first +
// length - 1 hold Up), or a change of the arrow held at frame `first`.
struct TimedEvent {
  size_t span;
  size_t first;
  size_t length;
  bool tap;
};

struct Window {
  int early = 0, late = 0;  // frames the event may move each way and still work
  bool earlyDone = false, lateDone = false;
  int width() const { return 1 + early + late; }
  bool done() const { return earlyDone && lateDone; }
};

std::vector<TimedEvent> timedEvents(const std::vector<Move>& moves, const std::vector<LevelSpan>& spans) {
  std::vector<TimedEvent> events;
  for (const Tap& tap : tapsOf(moves, spans)) events.push_back({tap.span, tap.first, tap.length, true});
  const std::vector<Move> held = heldMoves(moves);
  for (size_t s = 0; s < spans.size(); ++s) {
    for (size_t i = spans[s].first + 1; i < spans[s].end; ++i) {
      if (held[i] != held[i - 1]) events.push_back({s, i, 0, false});
    }
  }
  return events;
}

// The moves with the tap moved by `shift` frames; empty when it cannot go there.
std::vector<Move> movedTap(const std::vector<Move>& moves, const TimedEvent& tap, const LevelSpan& span, long shift) {
  std::vector<Move> out = withoutTap(moves, {tap.span, tap.first, tap.length});
  const long start = static_cast<long>(tap.first) + shift;
  const long length = static_cast<long>(tap.length);
  if (start < static_cast<long>(span.first) || start + length > static_cast<long>(span.end)) return {};
  for (long k = 0; k < length; ++k) {
    const size_t at = static_cast<size_t>(start + k);
    if (out[at] == Move::Up) return {};  // into another tap
    out[at] = Move::Up;
  }
  return out;
}

// The moves with the arrow change at `change.first` made `shift` frames
// earlier or later (taps stay where they are); empty when it would reach
// another change or leave the level.
std::vector<Move> movedChange(const std::vector<Move>& moves, const TimedEvent& change, const LevelSpan& span,
                              long shift) {
  std::vector<Move> held = heldMoves(moves);
  const long at = static_cast<long>(change.first);
  const Move before = held[change.first - 1], after = held[change.first];
  const long from = std::min(at, at + shift), to = std::max(at, at + shift);  // the frames that change
  if (from <= static_cast<long>(span.first) || to >= static_cast<long>(span.end)) return {};
  for (long i = from; i <= to; ++i) {
    if (i != at && held[static_cast<size_t>(i)] != held[static_cast<size_t>(i) - 1]) return {};
  }
  for (long i = from; i < to; ++i) held[static_cast<size_t>(i)] = shift < 0 ? after : before;
  std::vector<Move> out = moves;
  for (size_t i = static_cast<size_t>(from); i < static_cast<size_t>(to); ++i) {
    if (out[i] != Move::Up) out[i] = held[i];
  }
  return out;
}

std::vector<Move> moved(const std::vector<Move>& moves, const TimedEvent& e, const LevelSpan& span, long shift) {
  return e.tap ? movedTap(moves, e, span, shift) : movedChange(moves, e, span, shift);
}

// The window of every event, measured round by round: round r moves every
// event still open r frames each way. Taps are measured to the end (they are
// centred by it); an arrow change only while it could still be the narrowest.
std::vector<Window> measureWindows(EnginePool& pool, const std::vector<Move>& moves, const Replay& replay,
                                   const std::vector<LevelSpan>& spans, const std::vector<TimedEvent>& events) {
  std::vector<Window> windows(events.size());
  struct Test {
    size_t event;
    long shift;
  };
  for (long round = 1; round <= kWidestShift; ++round) {
    std::vector<Test> tests;
    for (size_t e = 0; e < events.size(); ++e) {
      if (!windows[e].earlyDone) tests.push_back({e, -round});
      if (!windows[e].lateDone) tests.push_back({e, round});
    }
    if (tests.empty()) break;
    std::vector<char> works(tests.size(), 0);
    pool.forEach(tests.size(), [&](FrameStepper& stepper, size_t i) {
      const TimedEvent& e = events[tests[i].event];
      const long shift = tests[i].shift;
      const std::vector<Move> variant = moved(moves, e, spans[e.span], shift);
      if (variant.empty()) return;
      const long first = static_cast<long>(e.first);
      const size_t from = static_cast<size_t>(std::min(first, first + shift));
      const size_t settled = static_cast<size_t>(std::max(first, first + shift)) + e.length;
      works[i] = finishesLevel(stepper, replay, variant, spans[e.span], from, settled) ? 1 : 0;
    });
    for (size_t i = 0; i < tests.size(); ++i) {
      Window& w = windows[tests[i].event];
      if (tests[i].shift < 0) {
        if (works[i]) w.early = static_cast<int>(round);
        w.earlyDone = !works[i];
      } else {
        if (works[i]) w.late = static_cast<int>(round);
        w.lateDone = !works[i];
      }
    }
    // An arrow change already as wide as the narrowest event of its level found
    // so far changes nothing more.
    std::vector<int> narrowest(spans.size(), kWidestMargin);
    for (size_t e = 0; e < events.size(); ++e) {
      if (windows[e].done()) narrowest[events[e].span] = std::min(narrowest[events[e].span], windows[e].width());
    }
    for (size_t e = 0; e < events.size(); ++e) {
      if (!events[e].tap && windows[e].width() >= narrowest[events[e].span]) windows[e].earlyDone = windows[e].lateDone = true;
    }
  }
  return windows;
}

// Each tap moved to the middle of its window: all at once when the levels are
// still finished so; otherwise one by one, each where it still finishes its level.
void centreTaps(EnginePool& pool, std::vector<Move>& moves, Replay& replay, const std::vector<LevelSpan>& spans,
                const std::vector<TimedEvent>& events, const std::vector<Window>& windows) {
  const auto shiftOf = [&](size_t e) { return static_cast<long>((windows[e].late - windows[e].early) / 2); };
  std::vector<Move> all = moves;
  size_t firstChanged = moves.size();
  for (size_t e = 0; e < events.size(); ++e) {
    if (!events[e].tap || shiftOf(e) == 0) continue;
    all = withoutTap(all, {events[e].span, events[e].first, events[e].length});
    firstChanged = std::min(firstChanged, events[e].first);
  }
  for (size_t e = 0; e < events.size(); ++e) {
    if (!events[e].tap || shiftOf(e) == 0) continue;
    for (size_t k = 0; k < events[e].length; ++k) all[static_cast<size_t>(static_cast<long>(events[e].first) + shiftOf(e)) + k] = Move::Up;
    firstChanged = std::min(firstChanged, static_cast<size_t>(static_cast<long>(events[e].first) + shiftOf(e)));
  }
  if (firstChanged == moves.size()) return;
  const auto finishesAll = [&](const std::vector<Move>& candidate, size_t from, Replay& changed) {
    bool ok = false;
    pool.forEach(1, [&](FrameStepper& stepper, size_t) {
      changed = replay;
      replayFrom(stepper, changed, candidate, from);
      ok = changed.end == replay.end && levelSpans(changed).size() == spans.size();
    });
    return ok;
  };
  Replay changed;
  if (finishesAll(all, firstChanged, changed)) {
    moves = std::move(all);
    replay = std::move(changed);
    return;
  }
  for (size_t e = 0; e < events.size(); ++e) {
    if (!events[e].tap || shiftOf(e) == 0) continue;
    const std::vector<Move> one = movedTap(moves, events[e], spans[events[e].span], shiftOf(e));
    const size_t from = std::min(events[e].first, static_cast<size_t>(static_cast<long>(events[e].first) + shiftOf(e)));
    if (!one.empty() && finishesAll(one, from, changed)) {
      moves = one;
      replay = std::move(changed);
    }
  }
}

}  // namespace

std::vector<LevelFigures> measureLevels(EnginePool& pool, std::vector<Move>& moves, Replay& replay) {
  const std::vector<LevelSpan> spans = levelSpans(replay);
  std::vector<TimedEvent> events = timedEvents(moves, spans);
  centreTaps(pool, moves, replay, spans, events, measureWindows(pool, moves, replay, spans, events));
  events = timedEvents(moves, spans);
  const std::vector<Window> windows = measureWindows(pool, moves, replay, spans, events);
  std::vector<LevelFigures> figures;
  for (size_t s = 0; s < spans.size(); ++s) {
    LevelFigures f{spans[s].level, static_cast<long>(spans[s].end - spans[s].first), kWidestMargin};
    for (size_t e = 0; e < events.size(); ++e) {
      if (events[e].span == s) f.margin = std::min(f.margin, windows[e].width());
    }
    figures.push_back(f);
  }
  return figures;
}
