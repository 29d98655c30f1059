#include "solution_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kRefresh = 1.0 / 70;
}  // namespace

std::optional<SolutionScript> SolutionScript::parse(const std::string& text) {
  SolutionScript script;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    char* after = nullptr;
    const double time = std::strtod(line.c_str() + first, &after);
    if (after == line.c_str() + first) return std::nullopt;
    const size_t action = line.find_first_not_of(" \t", static_cast<size_t>(after - line.c_str()));
    if (action == std::string::npos) return std::nullopt;
    script.lines_.push_back({time, line.substr(action)});
  }
  return script;
}

std::vector<double> SolutionScript::upPresses() const {
  std::vector<double> times;
  for (const Line& l : lines_) {
    if (l.action == "press Up" || l.action == "tap Up") times.push_back(l.time);
  }
  return times;
}

SolutionScript SolutionScript::withTapMoved(size_t tap, int frames) const {
  // The tap's frame and the next: the arrow let go and Up pressed, then Up
  // let go and the arrow pressed again. The game reads the last key of a
  // frame, so all of both frames' keys move together and come after any
  // other keys of the frames they move to.
  std::vector<double> presses = upPresses();
  if (tap >= presses.size()) return *this;
  const double press = presses[tap];
  double release = press;
  for (const Line& l : lines_) {
    if (l.action == "release Up" && l.time >= press) {
      release = l.time;
      break;
    }
  }
  struct Placed {
    Line line;
    bool moved;
  };
  std::vector<Placed> placed;
  for (const Line& l : lines_) {
    const bool moved = l.time == press || l.time == release;
    placed.push_back({{std::max(0.0, moved ? l.time + frames * kRefresh : l.time), l.action}, moved});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.line.time != b.line.time ? a.line.time < b.line.time : !a.moved && b.moved;
  });
  SolutionScript out;
  for (const Placed& p : placed) out.lines_.push_back(p.line);
  return out;
}

std::string SolutionScript::text() const {
  std::string out;
  char time[32];
  for (const Line& l : lines_) {
    std::snprintf(time, sizeof time, "%.9f ", l.time);
    out += time + l.action + "\n";
  }
  return out;
}
