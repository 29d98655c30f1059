/*
 * Finds a way through one level or a whole episode, prints each measured level's frames and
 * margin, and writes a play script that has been tried first. solveCommand makes the quick checks
 * before any search, then hands over to solveLevel or solveEpisode. Both get their margins from
 * solveAlone and try scripts with playsThrough, so a script is written only after a headless run
 * got through. Results go to standard output, errors and the time taken to standard error.
 */
#include "solve_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "formats/atomic_file.h"
#include "app/game_directory.h"
#include "app/run_program.h"
#include "engine_pool.h"
#include "episode_script.h"
#include "host/headless/headless_host.h"
#include "platform/files.h"
#include "platform/game_error.h"
#include "platform/temporary_directory.h"
#include "shell/episode_list.h"
#include "formats/sound_config_file.h"
#include "solution.h"
#include "solve_request.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsage = 64;
constexpr int kMostSelectable = 9;  // the episode selection shows nine
// Tried in this order; the first delay whose script plays through is the one written.
constexpr std::array<int, 3> kEnterDelays = {3, 6, 12};  // seconds after the last frame
// Used only for a single level that ends at the goal: with a delay of 3 the Enter comes 3 seconds
// after the last frame and the script ends 9 seconds after it.
constexpr VirtualTime kQuitAfterEnter = 6 * kSecond;

int usage() {
  std::cerr << "usage: frostopia2-level solve --dir GAMEDIR (--episode N | --level-file FILE --level K) --out FILE\n"
               "                              [--jobs N] [--seconds S]\n";
  return kUsage;
}

// Why the script could not be written to `out` (checked before the search,
// and nothing is left behind); empty when it can.
std::string outRefusal(const fs::path& out) {
  std::error_code ec;
  // Follows links, so a link to a directory is refused too. A file that does not exist yet passes
  // on to the probe.
  const fs::file_status status = fs::status(out, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return "is not a plain file";
  // The atomic write's temporary made beside it and removed again: the file,
  // or a link to where it would be, is not touched.
  const AtomicFile probe(out);
  return probe.failure().empty() ? "" : "cannot be written";
}

// The folder of the running executable, read from Linux's /proc; the current directory when that
// link cannot be read.
fs::path programDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// Plays the script headless as `frostopia2 --headless --dir DIR --play FILE`
// (with the level's options for one level) would; true when the run ended at
// the goal, or reached the level after `level`.
bool playsThrough(const std::string& dir, const LevelStart& level, const std::string& script) {
  const TemporaryDirectory work("frostopia2-solve-");
  // Without a work directory nothing can be tried, which callers see as a script that did not get
  // through.
  if (work.path().empty()) return false;
  const fs::path scriptFile = work.path() / "replay.play", traceFile = work.path() / "replay.jsonl";
  // The unnamed stream is closed at the end of this statement, so the script is complete on disk
  // before runProgram opens it.
  std::ofstream(scriptFile, std::ios::binary) << script;
  std::vector<std::string> args = {"--headless", "--dir", dir, "--play", scriptFile.string(), "--trace",
                                   traceFile.string()};
  // Level 0 stands for an episode run, which starts without level options.
  if (level.level > 0) {
    for (const std::string& a : {std::string("--level-file"), level.levelFile, std::string("--level"),
                                 std::to_string(level.level)}) {
      args.push_back(a);
    }
  }
  const int status = runProgram(args, {makeHeadlessHost, {}});
  // The closing brace ends the number: after level 1 the text looked for ends in 2}, which a frame
  // at level 20 does not match. It also means the level number must be the last field of its trace
  // line.
  const std::string next = "\"levelNumber\":" + std::to_string(level.level + 1) + "}";
  bool through = false;
  std::ifstream trace(traceFile);
  for (std::string line; std::getline(trace, line);) {
    // The goal counts for either kind of run; reaching the next level counts only when a single
    // level is played, since an episode has to go on to its end.
    through = through || line.find(R"("what":"exit","cause":"goal")") != std::string::npos ||
              (level.level > 0 && line.find(R"({"ev":"frame")") == 0 && line.find(next) != std::string::npos);
  }
  // Both are needed: a run that got through but ended with an error status is not accepted.
  return status == 0 && through;
}

bool writeScript(const fs::path& out, const std::string& script) {
  const std::string failure = writeFileAtomically(out, script);
  if (failure.empty()) return true;
  std::cerr << "frostopia2-level: " << failure << '\n';
  return false;
}

void printLevel(const LevelFigures& f) {
  // Flushed at once, so that each level of an episode shows while the next is still being
  // measured.
  std::cout << "level " << f.level << ": solved, " << f.frames << " frames, margin " << f.margin << std::endl;
}

void printUnsolved(const SearchResult& found, double seconds) {
  std::cout << "level " << found.furthestLevel << ": unsolved, furthest column " << found.furthestColumn << '\n';
  if (found.outOfTime) std::cerr << "frostopia2-level: the search ran out of its " << seconds << " s\n";
}

// Takes off trailing spaces only. For text that is all spaces the search gives npos, and npos + 1
// wraps to 0, so the result is empty.
std::string trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }


// One level alone: its script in the game directory's sound mode, its margin
// in kMeasuredSoundMode (the same search when they are the same).
int solveLevel(const SolveRequest& request, const GameDirectories& dirs, int soundMode, int jobs) {
  if (const std::optional<std::string> refusal = levelRefusal(dirs, request.level)) {
    std::cerr << "frostopia2-level: " << *refusal << '\n';
    return 1;
  }
  // This search runs in the directory's own sound mode because its key events go into the script,
  // which is played in that mode.
  const AloneSolution played = solveAlone(dirs, request.level, jobs, request.limits, std::nullopt);
  if (!played.failure.empty()) {
    std::cerr << "frostopia2-level: " << played.failure << '\n';
    return 1;
  }
  const Solution& s = played.solution;
  if (!s.found.solved) {
    printUnsolved(s.found, request.limits.seconds);
    return 1;
  }
  // A different sound mode costs a second full search under the same limits. Only its figures are
  // kept; the script still comes from the first search.
  const std::optional<LevelFigures> figures =
      soundMode == kMeasuredSoundMode
          ? played.figures
          : solveAlone(dirs, request.level, jobs, request.limits, kMeasuredSoundMode).figures;
  if (!figures) {
    std::cerr << "frostopia2-level: level " << request.level.level << " is not solved alone in sound mode "
              << kMeasuredSoundMode << ", where its margin is measured\n";
    return 1;
  }
  printLevel(*figures);
  // A level can end at the goal or by reaching the next level. Only the goal gets an Enter in the
  // script; otherwise the delay just sets when the script ends.
  const bool goal = s.replay.end == GameEnd::Goal;
  for (int delay : kEnterDelays) {
    const VirtualTime after = s.replay.endTime + delay * kSecond;
    const std::string script =
        levelScriptText(request.level.levelFile, request.level.level, soundMode, s.replay.allEvents(),
                        played.firstFrame, goal ? std::optional<VirtualTime>(after) : std::nullopt,
                        goal ? after + kQuitAfterEnter : after);
    // A script that fails its trial is dropped and the next delay tried; a failure to write the
    // file ends the command instead.
    if (!playsThrough(request.dir, request.level, script)) continue;
    return writeScript(request.out, script) ? 0 : 1;
  }
  std::cerr << "frostopia2-level: the script found did not finish the level when played headless\n";
  return 1;
}

// An episode from the program's start: its script in the game directory's
// sound mode; each level's margin is the level's own, measured alone.
int solveEpisode(const SolveRequest& request, const GameDirectories& dirs, const Files& files, int soundMode,
                 int jobs) {
  std::vector<Episode> episodes;
  try {
    episodes = readEpisodeList(files);
  } catch (const GameError& e) {
    std::cerr << "frostopia2-level: episode.lst cannot be read (error " << e.number << ")\n";
    return 1;
  }
  // With 12 episodes in the list only 1 to 9 can be asked for; with 4, only 1 to 4.
  const int selectable = std::min(static_cast<int>(episodes.size()), kMostSelectable);
  if (request.episode > selectable) {
    std::cerr << "frostopia2-level: the selection offers episodes 1 to " << selectable << '\n';
    return 1;
  }
  const Episode& episode = episodes[static_cast<size_t>(request.episode - 1)];

  // Declared outside the block so that the solution outlives the pool. The pool's engines are gone
  // before solveAlone below starts a pool of its own for each level.
  Solution s;
  {
    EnginePool pool({dirs, parsePlayScript(menuScriptText(request.episode), fs::current_path()), {}, {}, {}, {}},
                    jobs);
    if (!pool.entry() || !pool.failure().empty()) {
      std::cerr << "frostopia2-level: " << pool.failure() << '\n';
      return 1;
    }
    // Guards against solving the wrong episode: the menu script must have led to the level file
    // the list names. The names are compared untrimmed; trimming is for the message.
    if (pool.levelFileName() != episode.levelFile) {
      std::cerr << "frostopia2-level: the menus led to " << trimmed(pool.levelFileName()) << ", not "
                << trimmed(episode.levelFile) << '\n';
      return 1;
    }
    s = solveOn(pool, request.limits);
  }
  // No level was reached at all, so there is no level to report as unsolved.
  if (!s.found.solved && s.found.furthestLevel == 0) {
    std::cerr << "frostopia2-level: the game stopped with error " << s.found.gameError << " before level 1 began\n";
    return 1;
  }
  // Runs before the unsolved check, so the levels an unfinished search did complete are still
  // printed. A level that cannot be solved alone ends the command here, without a script.
  for (const LevelSpan& span : levelSpans(s.replay)) {
    const AloneSolution alone =
        solveAlone(dirs, {trimmed(episode.levelFile), span.level}, jobs, request.limits, kMeasuredSoundMode);
    if (!alone.figures) {
      std::cerr << "frostopia2-level: level " << span.level << " is not solved alone, where its margin is measured\n";
      return 1;
    }
    // The frames are those of the episode run, the margin that of the level solved alone, so the
    // two may come from different ways through the level.
    printLevel({span.level, static_cast<long>(span.end - span.first), alone.figures->margin});
  }
  if (!s.found.solved) {
    printUnsolved(s.found, request.limits.seconds);
    return 1;
  }
  // The search's word is not enough: the replay, after taps were taken out, must itself end at the
  // goal.
  if (s.replay.end != GameEnd::Goal) {
    std::cerr << "frostopia2-level: the solution did not play back to the goal\n";
    return 1;
  }
  for (int delay : kEnterDelays) {
    const std::string script = episodeScriptText(request.episode, trimmed(episode.title), soundMode,
                                                 s.replay.allEvents(), s.replay.endTime + delay * kSecond);
    // Level 0 with no file makes playsThrough start from the menus and accept only the goal.
    if (!playsThrough(request.dir, {"", 0}, script)) continue;
    return writeScript(request.out, script) ? 0 : 1;
  }
  std::cerr << "frostopia2-level: the script found did not reach the goal when played headless\n";
  return 1;
}

}  // namespace

// Returns 0 when a script was written, kUsage for arguments it cannot take, and 1 for other
// failures.
int solveCommand(const std::vector<std::string>& args) {
  const std::optional<SolveRequest> request = parseSolveRequest(args);
  if (!request) return usage();
  const auto started = std::chrono::steady_clock::now();

  // hardware_concurrency may give 0 when the count is unknown; it then counts as one processor.
  const int processors = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  if (request->jobs > processors) {
    std::cerr << "frostopia2-level: --jobs " << request->jobs << " is more than the " << processors
              << " processors of this machine\n";
    return kUsage;
  }
  // Without a --jobs above 0, one engine per processor up to eight: 4 on a machine with 4, 8 on
  // one with 16.
  const int jobs = request->jobs > 0 ? request->jobs : std::min(processors, 8);
  // Asked before the search, so that a long run is not lost to a path that cannot be written.
  if (const std::string refusal = outRefusal(request->out); !refusal.empty()) {
    std::cerr << "frostopia2-level: " << request->out.string() << ": " << refusal << '\n';
    return 1;
  }

  std::string message;
  const std::optional<GameDirectories> dirs =
      findGameDirectories(request->dir, fs::current_path(), programDirectory(), message);
  if (!dirs) {
    std::cerr << "frostopia2-level: " << message << '\n';
    return 1;
  }
  Files files(dirs->gameDir);
  if (dirs->writableDir) files.setWritableDir(*dirs->writableDir);
  // Looked up first so that a missing file gets its own message rather than a read error.
  if (!files.find("SOUND.CFG")) {
    std::cerr << "frostopia2-level: " << dirs->gameDir.string() << " holds no SOUND.CFG\n";
    return 1;
  }
  int soundMode = 0;
  try {
    soundMode = readSoundMode(files);
  } catch (const GameError& e) {
    std::cerr << "frostopia2-level: SOUND.CFG cannot be read (error " << e.number << ")\n";
    return 1;
  }
  // The script is written for one sound mode, so a directory where none has been chosen is turned
  // away before the search.
  if (soundMode == 0) {
    std::cerr << "frostopia2-level: SOUND.CFG sets no sound mode yet; run frostopia2-setup --dir "
              << dirs->gameDir.string() << '\n';
    return 1;
  }

  const int status = request->level.level > 0 ? solveLevel(*request, *dirs, soundMode, jobs)
                                              : solveEpisode(*request, *dirs, files, soundMode, jobs);
  // The time covers everything since the arguments were read, trial runs included, and is shown
  // only on success.
  if (status == 0) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "solved in " << seconds << " s with " << jobs << " engines; " << request->out.string()
              << " plays through\n";
  }
  return status;
}
