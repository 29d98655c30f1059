#include "solve_command.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "beam_search.h"
#include "engine_pool.h"
#include "episode_script.h"
#include "formats/atomic_file.h"
#include "app/game_directory.h"
#include "app/run_program.h"
#include "host/headless/headless_host.h"
#include "margins.h"
#include "path_replay.h"
#include "plain_moves.h"
#include "platform/files.h"
#include "platform/game_error.h"
#include "shell/episode_list.h"
#include "host/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsage = 64;
constexpr int kMostSelectable = 9;  // the episode selection shows nine
constexpr std::array<int, 3> kEnterDelays = {3, 6, 12};  // seconds after the goal frame

struct SolveRequest {
  std::string dir;
  int episode = 0;
  fs::path out;
  int jobs = 0;
  SearchLimits limits;
};

int usage() {
  std::cerr << "usage: frostopia2-level solve --dir GAMEDIR --episode N --out FILE [--jobs N] [--seconds S]\n";
  return kUsage;
}

std::optional<SolveRequest> parse(const std::vector<std::string>& args) {
  SolveRequest r;
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    try {
      if (option == "--dir") {
        r.dir = value;
      } else if (option == "--episode") {
        r.episode = std::stoi(value);
      } else if (option == "--out") {
        r.out = value;
      } else if (option == "--jobs") {
        r.jobs = std::stoi(value);
      } else if (option == "--seconds") {
        r.limits.seconds = std::stod(value);
      } else {
        return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (args.size() % 2 != 0 || r.dir.empty() || r.out.empty() || r.episode < 1 || r.jobs < 0 ||
      !(r.limits.seconds > 0)) {
    return std::nullopt;
  }
  return r;
}

fs::path programDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// Plays the script headless as `frostopia2 --headless --dir DIR --play FILE`
// would; true when the game loop ended at the goal.
bool replaysToGoal(const std::string& dir, const std::string& script) {
  const fs::path base = fs::temp_directory_path() / ("frostopia2-solve-" + std::to_string(getpid()));
  const fs::path scriptFile = base.string() + ".play", traceFile = base.string() + ".jsonl";
  std::ofstream(scriptFile, std::ios::binary) << script;
  const int status = runProgram({"--headless", "--dir", dir, "--play", scriptFile.string(), "--trace",
                                 traceFile.string()},
                                {makeHeadlessHost, {}});
  bool goal = false;
  std::ifstream trace(traceFile);
  for (std::string line; std::getline(trace, line);) {
    goal = goal || line.find(R"("what":"exit","cause":"goal")") != std::string::npos;
  }
  fs::remove(scriptFile);
  fs::remove(traceFile);
  return status == 0 && goal;
}

std::string trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

}  // namespace

int solveCommand(const std::vector<std::string>& args) {
  const std::optional<SolveRequest> request = parse(args);
  if (!request) return usage();
  const auto started = std::chrono::steady_clock::now();

  std::string message;
  const std::optional<GameDirectories> dirs =
      findGameDirectories(request->dir, fs::current_path(), programDirectory(), message);
  if (!dirs) {
    std::cerr << "frostopia2-level: " << message << '\n';
    return 1;
  }
  const Files files(dirs->gameDir);
  if (!files.find("SOUND.CFG")) {
    std::cerr << "frostopia2-level: " << dirs->gameDir.string() << " holds no SOUND.CFG\n";
    return 1;
  }
  std::vector<Episode> episodes;
  try {
    episodes = readEpisodeList(files);
  } catch (const GameError& e) {
    std::cerr << "frostopia2-level: episode.lst cannot be read (error " << e.number << ")\n";
    return 1;
  }
  const int selectable = std::min(static_cast<int>(episodes.size()), kMostSelectable);
  if (request->episode > selectable) {
    std::cerr << "frostopia2-level: the selection offers episodes 1 to " << selectable << '\n';
    return 1;
  }
  const Episode& episode = episodes[static_cast<size_t>(request->episode - 1)];

  const int jobs = request->jobs > 0 ? request->jobs
                                     : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  EnginePool pool(*dirs, parsePlayScript(menuScriptText(request->episode), fs::current_path()), jobs);
  if (!pool.entry() || !pool.failure().empty()) {
    std::cerr << "frostopia2-level: " << pool.failure() << '\n';
    return 1;
  }
  if (pool.levelFileName() != episode.levelFile) {
    std::cerr << "frostopia2-level: the menus led to " << trimmed(pool.levelFileName()) << ", not "
              << trimmed(episode.levelFile) << '\n';
    return 1;
  }

  const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  const SearchResult found = searchEpisode(pool, request->limits);

  if (!found.solved && found.furthestLevel == 0) {
    std::cerr << "frostopia2-level: the game stopped with error " << found.gameError << " before level 1 began\n";
    return 1;
  }
  std::vector<Move> moves = found.moves;
  Replay replay;
  pool.forEach(1, [&](FrameStepper& stepper, size_t) { replay = replayMoves(stepper, *pool.entry(), moves); });
  plainMoves(pool, moves, replay);

  for (const LevelFigures& f : measureLevels(pool, moves, replay)) {
    std::cout << "level " << f.level << ": solved, " << f.frames << " frames, margin " << f.margin << '\n';
  }
  if (!found.solved) {
    std::cout << "level " << found.furthestLevel << ": unsolved, furthest column " << found.furthestColumn << '\n';
    if (found.outOfTime) std::cerr << "frostopia2-level: the search ran out of its " << request->limits.seconds << " s\n";
    return 1;
  }
  if (replay.end != GameEnd::Goal) {
    std::cerr << "frostopia2-level: the solution did not play back to the goal\n";
    return 1;
  }
  for (int delay : kEnterDelays) {
    const std::string script =
        episodeScriptText(request->episode, trimmed(episode.title), replay.allEvents(), replay.endTime + delay * kSecond);
    if (!replaysToGoal(request->dir, script)) continue;
    if (const std::string failure = writeFileAtomically(request->out, script); !failure.empty()) {
      std::cerr << "frostopia2-level: " << failure << '\n';
      return 1;
    }
    std::cerr << "solved in " << seconds() << " s with " << jobs << " engines; " << request->out.string()
              << " replays to the goal\n";
    return 0;
  }
  std::cerr << "frostopia2-level: the script found did not reach the goal when played headless\n";
  return 1;
}
