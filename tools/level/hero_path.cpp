/*
 * Finds the hero's way by running the whole program headless on a script and reading the trace it
 * writes. The Up presses are taken from the script itself and matched to the trace's frames by
 * time. Both lists are walked forward once, so each press is used at most once.
 */
#include "hero_path.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "app/run_program.h"
#include "host/headless/headless_host.h"
#include "platform/play_script.h"
#include "platform/temporary_directory.h"
#include "platform/text_file.h"
#include "platform/virtual_time.h"

namespace fs = std::filesystem;

namespace {

// The number after `"name":` in a trace line (reals written as text, such as
// "nan", give none).
std::optional<double> field(const std::string& line, const std::string& name) {
  // The quotes and the colon are part of the search, so "t" does not match inside a longer name
  // such as "what". The first match in the line counts.
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  const char* start = line.c_str() + at + key.size();
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  // strtod leaves end at start when it converts nothing, which tells a missing number from a real
  // 0.
  if (end == start) return std::nullopt;
  return value;
}

std::string textField(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  // The value runs to the next quote. Without one the length is huge and substr stops at the end
  // of the line.
  return line.substr(from, line.find('"', from) - from);
}

// The times at which the script presses Up.
std::vector<double> upPresses(const fs::path& script) {
  const SmallFileRead read = readTextFile(script);
  if (read.status != SmallFileRead::Status::Read) {
    throw std::runtime_error("the play script " + script.string() + " " + read.problem);
  }
  std::vector<double> times;
  for (const ScriptEvent& e : parsePlayScript(read.bytes, fs::current_path())) {
    if (e.kind == ScriptEvent::Kind::Press && e.key.name == "Up") times.push_back(timeToSeconds(e.time));
  }
  return times;
}

}  // namespace

HeroPath playedPath(const fs::path& gameDir, const fs::path& script, int firstLevel, int lastLevel) {
  // Read before the program runs, so an unreadable script throws without a run.
  const std::vector<double> presses = upPresses(script);
  // Must live until the trace has been read, since the trace lies inside this directory.
  const TemporaryDirectory work("frostopia2-path-");
  if (work.path().empty()) throw std::runtime_error("no room in the temporary directory for the path's trace");
  const fs::path trace = work.path() / "path.jsonl";
  runProgram({"--headless", "--dir", gameDir.string(), "--play", script.string(), "--trace", trace.string()},
             {makeHeadlessHost, {}});

  HeroPath path;
  std::ifstream in(trace);
  size_t nextPress = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"ev\":\"game\"", 0) == 0 && textField(line, "what") == "exit") {
      path.end = textField(line, "cause");
      continue;
    }
    if (line.rfind("{\"ev\":\"frame\"", 0) != 0) continue;
    const auto t = field(line, "t"), x = field(line, "playerX"), y = field(line, "playerY");
    const auto scroll = field(line, "scrollColumn"), level = field(line, "levelNumber");
    // A frame that lacks one of the numbers gives no point and uses up no press; the press then
    // counts at the next complete frame.
    if (!t || !x || !y || !scroll || !level) continue;
    // Turns the place on the screen into a place on the map. At scroll column 17 the two are
    // equal; at column 20 a playerX of 100 becomes 100 + 20 * 3 = 160.
    const PathPoint point{static_cast<int>(*level), *x + 20 * (*scroll - 17), *y};
    const bool shown = point.level >= firstLevel && point.level <= lastLevel;
    if (shown) path.steps.push_back(point);
    // A press counts in the first frame that ends after it.
    for (; nextPress < presses.size() && presses[nextPress] < *t; ++nextPress) {
      // nextPress moves on for frames of other levels too. Otherwise their presses would pile up
      // on the first frame shown. Two presses before the same frame give the same point twice.
      if (shown) path.taps.push_back(point);
    }
  }
  return path;
}
