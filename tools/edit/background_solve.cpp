#include "background_solve.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cell_kinds.h"
#include "file_io.h"
#include "play_position.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelFile = "EDITPLAY.LEV";
constexpr const char* kSolution = "solution.play";
constexpr const char* kTrace = "path.jsonl";
constexpr int kGoalColumn = 8;  // of the short level that follows the edited one
constexpr unsigned char kSilent = 1;

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void appendLines(std::string& text, const LevelGrid& grid) {
  for (const std::string& row : grid.rows) text += row + "\r\n";
}

// A short level after the edited one: floor, and the goal at body height.
LevelGrid finishLevel() {
  LevelGrid grid = LevelGrid::fresh();
  for (int row = 7; row <= 9; ++row) grid.set(kGoalColumn, row, '>');
  return grid;
}

// The number after "key": in a line of the trace.
std::optional<double> field(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nullopt;
  const char* start = line.c_str() + at + key.size() + 3;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  return value;
}

// Runs a program with its standard output and error into `onLine`, line by
// line; returns its exit status (-1 when it could not start or was stopped).
template <typename OnLine>
int runProgram(const std::vector<std::string>& args, std::atomic<int>& child, OnLine onLine) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  child = pid;
  std::string pending;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(block, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      onLine(pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  child = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

BackgroundSolve::BackgroundSolve(const fs::path& gameDir, const LevelGrid& level, const fs::path& programDir)
    : thread_(&BackgroundSolve::run, this, gameDir, level, programDir) {}

BackgroundSolve::~BackgroundSolve() {
  stopping_ = true;
  if (const int pid = child_; pid > 0) ::kill(pid, SIGTERM);
  thread_.join();
  std::error_code ec;
  if (!work_.empty()) fs::remove_all(work_, ec);
}

std::string BackgroundSolve::progress() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
  std::lock_guard<std::mutex> lock(mutex_);
  return "solving, " + std::to_string(seconds.count()) + " s: " + lastLine_;
}

std::string BackgroundSolve::failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void BackgroundSolve::say(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastLine_ = line;
  if (line.rfind("level ", 0) == 0) levelLines_.push_back(line);
}

void BackgroundSolve::fail(const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  failure_ = why;
}

void BackgroundSolve::run(fs::path gameDir, LevelGrid level, fs::path programDir) {
  if (prepare(gameDir, level) && solve(programDir)) tracePath(programDir);
  finished_ = true;
}

// A game directory of its own: the game's pictures and palettes linked, the
// level and its short follower as the one episode, the sound mode copied.
bool BackgroundSolve::prepare(const fs::path& gameDir, const LevelGrid& level) {
  std::string pattern = (fs::temp_directory_path() / "frostopia2-solve-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    fail("no room for the solver's files");
    return false;
  }
  work_ = pattern;
  std::error_code ec;
  unsigned char mode = kSilent;
  for (const auto& entry : fs::directory_iterator(gameDir, ec)) {
    const std::string name = lowered(entry.path().filename().string());
    if (!entry.is_regular_file(ec)) continue;
    if (name == "sound.cfg") {
      bool missing = false;
      std::string why;
      const auto bytes = readWholeFile(entry.path(), missing, why);
      if (bytes && !bytes->empty() && (*bytes)[0] != 0) mode = (*bytes)[0];
      continue;
    }
    if (name == "episode.lst" || name == "mirdu.sav" || name.size() < 4 || name.substr(name.size() - 4) == ".lev") {
      continue;
    }
    fs::create_symlink(fs::absolute(entry.path()), work_ / entry.path().filename(), ec);
  }
  std::string levels;
  appendLines(levels, level);
  appendLines(levels, finishLevel());
  std::ofstream(work_ / kLevelFile, std::ios::binary) << levels;
  std::ofstream(work_ / "episode.lst", std::ios::binary) << "Edited level\r\n" << kLevelFile << "\r\n";
  const unsigned char config[10] = {mode, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::ofstream(work_ / "SOUND.CFG", std::ios::binary).write(reinterpret_cast<const char*>(config), sizeof config);
  return true;
}

bool BackgroundSolve::solve(const fs::path& programDir) {
  say("starting the solver");
  const int status = runProgram({(programDir / "frostopia2-level").string(), "solve", "--dir", work_.string(),
                                 "--episode", "1", "--out", (work_ / kSolution).string()},
                                child_, [this](const std::string& line) { say(line); });
  if (stopping_) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  const bool levelSolved = !levelLines_.empty() && levelLines_.front().find("level 1: solved") == 0;
  if (!levelSolved) {
    failure_ = levelLines_.empty() ? "the solver stopped (status " + std::to_string(status) + "): " + lastLine_
                                   : levelLines_.front();
    return false;
  }
  return true;
}

// Plays the solution headless and takes the hero's cell from each frame of
// the level, and the cell where each Up tap was given.
bool BackgroundSolve::tracePath(const fs::path& programDir) {
  say("tracing the hero's path");
  const int status =
      runProgram({(programDir / "frostopia2").string(), "--headless", "--dir", work_.string(), "--play",
                  (work_ / kSolution).string(), "--trace", (work_ / kTrace).string()},
                 child_, [](const std::string&) {});
  if (stopping_) return false;
  std::vector<double> upTimes;
  std::ifstream script(work_ / kSolution);
  for (std::string line; std::getline(script, line);) {
    double t = 0;
    char verb[16] = {}, key[16] = {};
    if (std::sscanf(line.c_str(), "%lf %15s %15s", &t, verb, key) == 3 && std::string(key) == "Up" &&
        (std::string(verb) == "press" || std::string(verb) == "tap")) {
      upTimes.push_back(t);
    }
  }
  SolvedPath path;
  std::ifstream trace(work_ / kTrace);
  size_t nextTap = 0;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("\"ev\":\"frame\"") == std::string::npos) continue;
    const auto t = field(line, "t"), x = field(line, "playerX"), y = field(line, "playerY");
    const auto scroll = field(line, "scrollColumn"), level = field(line, "levelNumber");
    if (!t || !x || !y || !scroll || !level || *level != 1) continue;
    const CellSpot cell = heroCellAt(*x, *y, *scroll);
    if (path.heroCells.empty() || !(path.heroCells.back() == cell)) path.heroCells.push_back(cell);
    for (; nextTap < upTimes.size() && upTimes[nextTap] <= *t; ++nextTap) path.taps.push_back(cell);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (path.heroCells.empty()) {
    failure_ = "the solution did not play back (status " + std::to_string(status) + ")";
    return false;
  }
  path.summary = levelLines_.front().substr(std::string("level 1: ").size()) + "; " +
                 std::to_string(path.taps.size()) + " taps of Up needed";
  result_ = std::move(path);
  return true;
}
