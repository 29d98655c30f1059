/*
 * Solves an edited level on a thread of its own while the caller asks for progress, path and
 * failure. The thread builds a temporary game directory, runs the solver program in it, plays the
 * solution back to trace the hero, then replays it with shifted Up taps to measure how much room
 * each tap has; a step that fails or is stopped ends the chain. Results shared with the caller are
 * guarded by mutex_, and revision_ goes up when the path is published or improved. The child
 * programs are listed in children_ so that the destructor can stop them.
 */
#include "background_solve.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cell_kinds.h"
#include "file_io.h"
#include "formats/sound_config_file.h"
#include "play_position.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevelFile = "EDITPLAY.LEV";
constexpr const char* kSolution = "solution.play";
constexpr const char* kTrace = "path.jsonl";
constexpr int kGoalColumn = 8;  // of the short level that follows the edited one

std::string lowered(std::string s) {
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void appendLines(std::string& text, const LevelGrid& grid) {
  for (const std::string& row : grid.rows) text += row + "\r\n";
}

// A short level after the edited one: floor, and the goal at body height.
LevelGrid finishLevel() {
  LevelGrid grid = LevelGrid::fresh();
  // Rows 7 to 9 stand right above the floor in row 10 of a fresh grid.
  for (int row = 7; row <= 9; ++row) grid.set(kGoalColumn, row, '>');
  return grid;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The number after "key": in a line of the trace.
std::optional<double> field(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nullopt;
  // The 3 skips the two quotes and the colon: for key t in {"t":1.5} the match is at 1 and the
  // number starts at 5.
  const char* start = line.c_str() + at + key.size() + 3;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  return value;
}

// Whether the first game of a trace ended at the goal.
bool firstGameReachedGoal(const fs::path& trace) {
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // The first exit line decides, whatever later games in the trace do; a trace without one
    // counts as not reaching the goal.
    if (line.find("\"what\":\"exit\"") != std::string::npos) return line.find("\"cause\":\"goal\"") != std::string::npos;
  }
  return false;
}

}  // namespace

BackgroundSolve::BackgroundSolve(const fs::path& gameDir, const LevelGrid& level, const fs::path& programDir)
    : programDir_(programDir), thread_(&BackgroundSolve::run, this, gameDir, level, programDir) {}

BackgroundSolve::~BackgroundSolve() {
  // Set before the lock is taken: runChild checks it again under the same lock, so a child is
  // either in children_ and gets the signal or is not started. The files go after the join, when
  // the thread has no more use for them.
  stopping_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const pid_t pid : children_) ::kill(pid, SIGTERM);
  }
  thread_.join();
  std::error_code ec;
  if (!work_.empty()) fs::remove_all(work_, ec);
}

std::string BackgroundSolve::progress() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
  std::lock_guard<std::mutex> lock(mutex_);
  std::string line = lastLine_;
  // Once tracePath has published a path with taps, the count of measured taps replaces the last
  // line said.
  if (path_ && !path_->taps.empty()) {
    line = "measuring the taps' windows: " + std::to_string(measuredTaps_) + " of " +
           std::to_string(path_->taps.size());
  }
  return "solving, " + std::to_string(seconds.count()) + " s: " + line;
}

std::optional<SolvedPath> BackgroundSolve::path() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

std::string BackgroundSolve::failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void BackgroundSolve::say(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastLine_ = line;
  // Lines that begin with "level " are kept as the solver's results; solve and tracePath read the
  // first, which is for the edited level.
  if (line.rfind("level ", 0) == 0) levelLines_.push_back(line);
}

void BackgroundSolve::fail(const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  failure_ = why;
}

void BackgroundSolve::run(fs::path gameDir, LevelGrid level, fs::path) {
  if (prepare(gameDir, level) && solve() && tracePath()) measureTaps();
  // Set after a failure or a stop as well, so it means that the work has ended, not that there is
  // a path.
  finished_ = true;
}

// Runs a program with its standard output and error into `output` (when
// given, else thrown away); returns its exit status, -1 when it could not
// start or was stopped.
int BackgroundSolve::runChild(const std::vector<std::string>& args, std::string* output) {
  if (stopping_) return -1;
  int pipeFds[2];
  // Several workers start children at once. Without O_CLOEXEC a child would inherit the pipes of
  // the others, and a read would not see its end until that child had gone too. The dup2 copies
  // stay open in the child.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = 0;
  {
    // Starting and listing the child under one lock leaves no moment in which the destructor could
    // miss it.
    std::lock_guard<std::mutex> lock(mutex_);
    spawned = stopping_ ? -1 : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    if (spawned == 0) children_.insert(pid);
  }
  // The parent's own write end has to be closed next, or the read below would wait forever for the
  // end of the pipe.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  std::string pending;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The pipe is emptied even when the output is not wanted; a full pipe would block the child.
    if (!output) continue;
    pending.append(block, static_cast<size_t>(n));
    // A read can end in the middle of a line, so the rest waits in `pending` for the next block.
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      say(pending.substr(0, end));
      output->append(pending, 0, end + 1);
      pending.erase(0, end + 1);
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    children_.erase(pid);
  }
  return WIFEXITED(status) && !stopping_ ? WEXITSTATUS(status) : -1;
}

// A game directory of its own: the game's pictures and palettes linked, the
// level and its short follower as the one episode, the sound mode copied.
bool BackgroundSolve::prepare(const fs::path& gameDir, const LevelGrid& level) {
  std::string pattern = (fs::temp_directory_path() / "frostopia2-solve-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in `pattern`, which is why work_ is taken from
  // it afterwards.
  if (!::mkdtemp(pattern.data())) {
    fail("no room for the solver's files");
    return false;
  }
  work_ = pattern;
  std::error_code ec;
  uint8_t mode = soundModeOf(SoundChoice::Silent);
  for (const auto& entry : fs::directory_iterator(gameDir, ec)) {
    const std::string name = lowered(entry.path().filename().string());
    if (!entry.is_regular_file(ec)) continue;
    if (name == "sound.cfg") {
      bool missing = false;
      std::string why;
      const auto bytes = readWholeFile(entry.path(), missing, why);
      if (bytes && recordSoundMode(*bytes) != 0) mode = static_cast<uint8_t>(recordSoundMode(*bytes));
      continue;
    }
    const bool levels = name.size() >= 4 && name.substr(name.size() - 4) == ".lev";
    // These are left out rather than linked because writing through a link would change the file
    // in the player's game directory. Names are compared in lower case, as the game's files come
    // in either case.
    if (name == "episode.lst" || name == "mirdu.sav" || levels) continue;
    // A relative target would be looked up from the temporary directory, so the link needs the
    // absolute path.
    fs::create_symlink(fs::absolute(entry.path()), work_ / entry.path().filename(), ec);
  }
  std::string levelText;
  appendLines(levelText, level);
  appendLines(levelText, finishLevel());
  // The unnamed stream closes at the end of the statement, so the file is complete before a child
  // reads it.
  std::ofstream(work_ / kLevelFile, std::ios::binary) << levelText;
  std::ofstream(work_ / "episode.lst", std::ios::binary) << "Edited level\r\n" << kLevelFile << "\r\n";
  if (const std::string failure = writeSoundConfig(work_, mode); !failure.empty()) {
    fail(failure);
    return false;
  }
  return true;
}

bool BackgroundSolve::solve() {
  say("starting the solver");
  std::string output;
  const fs::path solver = programDir_ / "frostopia2-level";
  const int status = runChild({solver.string(), "solve", "--dir", work_.string(),
                               "--episode", "1", "--out", (work_ / kSolution).string()},
                              &output);
  if (stopping_) return false;
  // From here failure_ is set directly: fail() takes the same mutex and would lock up.
  std::lock_guard<std::mutex> lock(mutex_);
  // The solver's line on level 1 decides, not its exit status, so trouble with the short level
  // behind it does not spoil the result.
  const bool levelSolved = !levelLines_.empty() && levelLines_.front().find("level 1: solved") == 0;
  if (!levelSolved) {
    if (!levelLines_.empty()) {
      failure_ = levelLines_.front();
    } else if (status < 0) {
      failure_ = "cannot start " + solver.string();
    } else {
      failure_ = "the solver stopped (status " + std::to_string(status) + "): " + lastLine_;
    }
    return false;
  }
  return true;
}

// Plays the solution headless and takes the hero's cell from each frame of
// the level, and the cell where each Up tap was given.
bool BackgroundSolve::tracePath() {
  say("tracing the hero's path");
  const std::optional<SolutionScript> script = SolutionScript::parse(fileText(work_ / kSolution));
  const int status =
      runChild({(programDir_ / "frostopia2").string(), "--headless", "--dir", work_.string(), "--play",
                (work_ / kSolution).string(), "--trace", (work_ / kTrace).string()},
               nullptr);
  if (stopping_) return false;
  if (!script) {
    fail("the solver's script cannot be read");
    return false;
  }
  script_ = *script;
  const std::vector<double> upTimes = script_.upPresses();
  SolvedPath path;
  std::ifstream trace(work_ / kTrace);
  for (std::string line; std::getline(trace, line);) {
    if (line.find("\"ev\":\"frame\"") == std::string::npos) continue;
    const auto t = field(line, "t"), x = field(line, "playerX"), y = field(line, "playerY");
    const auto scroll = field(line, "scrollColumn"), level = field(line, "levelNumber");
    // Frames of the short second level are left out, so a tap pressed after the edited level gets
    // no frame and is not measured.
    if (!t || !x || !y || !scroll || !level || *level != 1) continue;
    const CellSpot cell = heroCellAt(*x, *y, *scroll);
    heroAt_.push_back(cell);
    // heroAt_ keeps one cell for each frame counted, for looking up by frame; heroCells drops
    // repeats in a row, for the path.
    if (path.heroCells.empty() || !(path.heroCells.back() == cell)) path.heroCells.push_back(cell);
    // A tap belongs to the first frame at or after its time: a press at 10.395 between frames at
    // 10.390 and 10.404 goes to the second. The loop lets two taps share a frame and keeps
    // frameOfTap_ in the order of upPresses.
    while (frameOfTap_.size() < upTimes.size() && upTimes[frameOfTap_.size()] <= *t) {
      frameOfTap_.push_back(heroAt_.size() - 1);
      TapWindow tap;
      tap.at = cell;
      path.taps.push_back(tap);
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (path.heroCells.empty()) {
    failure_ = "the solution did not play back (status " + std::to_string(status) + ")";
    return false;
  }
  // solve() has checked that this line begins with "level 1: solved", so cutting off the prefix
  // stays in range.
  path.summary = levelLines_.front().substr(std::string("level 1: ").size()) + "; " +
                 std::to_string(path.taps.size()) + " taps of Up needed";
  // Published before the windows are known, so the path can be shown while measureTaps runs.
  path_ = std::move(path);
  ++revision_;
  return true;
}

bool BackgroundSolve::reachesGoal(const SolutionScript& script, int worker) {
  // Workers run at the same time, so the files carry the worker's number; one worker writes over
  // its own from run to run.
  const fs::path scriptFile = work_ / ("shifted-" + std::to_string(worker) + ".play");
  const fs::path traceFile = work_ / ("shifted-" + std::to_string(worker) + ".jsonl");
  std::ofstream(scriptFile, std::ios::binary) << script.text();
  const int status = runChild({(programDir_ / "frostopia2").string(), "--headless", "--dir", work_.string(),
                               "--play", scriptFile.string(), "--trace", traceFile.string()},
                              nullptr);
  // A child that did not start may have left the trace of this worker's run before, so a status of
  // -1 must rule it out.
  return status >= 0 && firstGameReachedGoal(traceFile);
}

// The most frames (up to kWidestShift) the tap moves in `direction` with the
// level still finished.
int BackgroundSolve::shiftThatStillWorks(size_t tap, int direction, int worker) {
  int shift = 0;
  // Stops at the first shift that fails: if 1 and 2 work and 3 does not, the answer is 2 and 4 is
  // not tried.
  while (shift < kWidestShift && !stopping_ && reachesGoal(script_.withTapMoved(tap, direction * (shift + 1)), worker)) {
    ++shift;
  }
  return shift;
}

// Each tap's window, a few taps at a time.
void BackgroundSolve::measureTaps() {
  const size_t count = frameOfTap_.size();
  std::atomic<size_t> next{0};
  std::vector<TapWindow> windows(count);
  auto work = [&](int worker) {
    // The shared counter hands a tap to one worker alone, and `windows` has its full size already,
    // so its entries need no lock.
    for (size_t tap; (tap = next++) < count && !stopping_;) {
      TapWindow& w = windows[tap];
      w.early = shiftThatStillWorks(tap, -1, worker);
      w.late = shiftThatStillWorks(tap, 1, worker);
      const size_t frame = frameOfTap_[tap];
      w.at = heroAt_[frame];
      // Both ends are held within the traced frames: a tap in frame 3 with 5 frames to spare goes
      // to frame 0, where a plain subtraction would wrap around. The cells are those of the
      // unshifted run.
      w.earliest = heroAt_[frame - std::min(frame, static_cast<size_t>(w.early))];
      w.latest = heroAt_[std::min(heroAt_.size() - 1, frame + static_cast<size_t>(w.late))];
      ++measuredTaps_;
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < kRunsAtOnce; ++i) workers.emplace_back(work, i);
  for (std::thread& t : workers) t.join();
  // After a stop the windows may be half measured, so they are not published.
  if (stopping_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  path_->taps = windows;
  // Starts at the widest window possible. The tap's own frame counts too: 2 early and 3 late make
  // 6 frames.
  int narrowest = 2 * kWidestShift + 1;
  for (const TapWindow& w : windows) narrowest = std::min(narrowest, w.early + w.late + 1);
  if (!windows.empty()) path_->summary += "; the narrowest tap window " + std::to_string(narrowest) + " frames";
  ++revision_;
}
