#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "editor.h"
#include "solution_script.h"

// The level solver run on one level while the editor goes on: the level is
// made the first of a one-episode game directory of its own (followed by a
// short level that ends at a goal, so a level without one is solved by
// running off its end), frostopia2-level solve searches it, the script it
// writes is played headless to trace the hero's path, and each tap of Up is
// played earlier and later, frame by frame, to find its window.
class BackgroundSolve {
 public:
  BackgroundSolve(const std::filesystem::path& gameDir, const LevelGrid& level,
                  const std::filesystem::path& programDir);
  ~BackgroundSolve();  // stops the programs it started
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  bool finished() const { return finished_; }
  // One line for the editor: the time so far and what is being done.
  std::string progress() const;
  // The path as far as it is known: traced, then with the taps' windows.
  // Counts up each time it grows.
  int revision() const { return revision_; }
  std::optional<SolvedPath> path() const;
  // Once finished without a path: why.
  std::string failure() const;

  static constexpr int kWidestShift = 30;  // frames a tap is moved at most, each way
  static constexpr int kRunsAtOnce = 4;

 private:
  void run(std::filesystem::path gameDir, LevelGrid level, std::filesystem::path programDir);
  bool prepare(const std::filesystem::path& gameDir, const LevelGrid& level);
  bool solve();
  bool tracePath();
  void measureTaps();
  int shiftThatStillWorks(size_t tap, int direction, int worker);
  bool reachesGoal(const SolutionScript& script, int worker);
  int runChild(const std::vector<std::string>& args, std::string* output);
  void say(const std::string& line);
  void fail(const std::string& why);

  std::filesystem::path work_, programDir_;
  mutable std::mutex mutex_;
  std::string lastLine_, failure_;
  std::vector<std::string> levelLines_;  // "level 1: solved, ..." as printed
  SolutionScript script_;
  std::vector<size_t> frameOfTap_;       // index into heroAt_
  std::vector<CellSpot> heroAt_;         // the hero's cell at each frame of the level
  std::optional<SolvedPath> path_;
  std::atomic<int> revision_{0};
  std::atomic<int> measuredTaps_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stopping_{false};
  std::set<pid_t> children_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::thread thread_;
};
