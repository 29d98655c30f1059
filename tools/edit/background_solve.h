#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor.h"

// The level solver run on one level while the editor goes on: the level is
// made the first of a one-episode game directory of its own (followed by a
// short level that ends at a goal, so a level without one is solved by
// running off its end), frostopia2-level solve searches it, and the script
// it writes is played headless to trace the hero's path.
class BackgroundSolve {
 public:
  BackgroundSolve(const std::filesystem::path& gameDir, const LevelGrid& level,
                  const std::filesystem::path& programDir);
  ~BackgroundSolve();  // stops the solver if it still runs
  BackgroundSolve(const BackgroundSolve&) = delete;
  BackgroundSolve& operator=(const BackgroundSolve&) = delete;

  bool finished() const { return finished_; }
  // One line for the editor: the time so far and what the solver said last.
  std::string progress() const;
  // Once finished: the path, or nothing with the reason in failure().
  const std::optional<SolvedPath>& result() const { return result_; }
  std::string failure() const;

 private:
  void run(std::filesystem::path gameDir, LevelGrid level, std::filesystem::path programDir);
  bool prepare(const std::filesystem::path& gameDir, const LevelGrid& level);
  bool solve(const std::filesystem::path& programDir);
  bool tracePath(const std::filesystem::path& programDir);
  void say(const std::string& line);
  void fail(const std::string& why);

  std::filesystem::path work_;
  mutable std::mutex mutex_;
  std::string lastLine_, failure_;
  std::vector<std::string> levelLines_;  // "level 1: solved, ..." as printed
  std::optional<SolvedPath> result_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> child_{0};
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::thread thread_;
};
