#include "app/run_program.h"

#include <cstdio>
#include <filesystem>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/command_line.h"
#include "app/game_directory.h"
#include "formats/atomic_file.h"
#include "formats/player_settings.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/play_script.h"
#include "level/level_file.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "shell/error_stop.h"
#include "game/program.h"
#include "formats/sound_config_file.h"
#include "formats/trace_file.h"
#include "shell/startup.h"
#include "shell/shell_screens.h"

namespace fs = std::filesystem;

namespace {
int usageError(const std::string& message) {
  std::fprintf(stderr, "frostopia2: %s\nTry 'frostopia2 --help' for more information.\n",
               message.c_str());
  return exit_status::kUsage;
}

// Where frostopia2-setup is found: beside this program.
fs::path programDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// The error stop, entered with `number`. However it is left (a key, the end
// of the play script, the window closed, the time limit), the run failed.
int stopOnError(Program& program, int number) {
  try {
    errorStop(program, number);
  } catch (const ProgramExit&) {
  } catch (const GameError&) {
  } catch (const std::exception&) {
  }
  return exit_status::kErrorStop;
}

// Runs the game (or one level) from the start of the play script to its end.
// An error also says on standard error what failed.
ProgramEnd playToEnd(Program& program, std::vector<ScriptEvent> script, const std::optional<LevelStart>& level) {
  GameError failure{0, {}};
  try {
    if (level) runLevel(program, *level, std::move(script));
    program.machine.setScript(std::move(script));
    runGame(program);
  } catch (const ProgramExit& e) {
    return {e.status, 0};
  } catch (const GameError& e) {
    failure = e;
  } catch (const std::bad_alloc&) {
    failure = GameError{error::kOutOfMemory, {}};
  } catch (const std::exception& e) {
    // A value out of range that no check caught: still the error stop, never a crash.
    failure = GameError{error::kIllegalFunctionCall, e.what()};
  }
  std::fprintf(stderr, "frostopia2: %s\n", errorDescription(failure).c_str());
  return {stopOnError(program, failure.number), failure.number};
}

// A script found in one sound mode keeps its times only in that mode: says
// so when the game directory is set to another.
void warnOfSoundMode(const GameDirectories& dirs, const fs::path& file, const std::string& text) {
  const std::optional<int> found = scriptSoundMode(text);
  if (!found) return;
  Files files(dirs.gameDir);
  if (dirs.writableDir) files.setWritableDir(*dirs.writableDir);
  if (!files.find("SOUND.CFG")) return;
  int mode = 0;
  try {
    mode = readSoundMode(files);
  } catch (const GameError&) {
    return;
  }
  if (mode != 0 && mode != *found) {
    std::fprintf(stderr,
                 "frostopia2: warning: %s was found in sound mode %d, but SOUND.CFG sets sound mode %d; its "
                 "key times may not fit\n",
                 file.string().c_str(), *found, mode);
  }
}

// The player's settings file. Only the window reads it: a headless run has
// nothing it would change.
PlayerSettings playerSettings() {
  const std::optional<fs::path> file = settingsFilePath();
  return file ? loadSettings(*file) : PlayerSettings{};
}

// The host the command line asks for; nullptr, with the reason and the exit
// status, when this build has none or it cannot start.
std::unique_ptr<Host> makeHost(const CommandLine& line, const Hosts& hosts, std::string& message,
                               int& status) {
  status = exit_status::kUsage;
  if (line.headless) {
    if (hosts.headless) return hosts.headless(secondsToTime(line.timeoutSeconds));
    message = "this build has no headless host";
    return nullptr;
  }
  if (!hosts.window) {
    message = "this build has no window; run it with --headless --play FILE";
    return nullptr;
  }
  auto host = hosts.window(line, playerSettings());
  message = "cannot open the window";
  status = exit_status::kErrorStop;
  return host;
}
// Writes a run's recording out whole; a recording that is lost fails the run.
int keepRecording(AtomicFile& file, const ScriptRecorder& recorder, int status) {
  file.write(recorder.text());
  const std::string failure = file.commit();
  if (failure.empty()) return status;
  std::fprintf(stderr, "frostopia2: the recording is lost: %s\n", failure.c_str());
  return status == exit_status::kOk ? exit_status::kErrorStop : status;
}
}  // namespace

int runProgram(const std::vector<std::string>& args, const Hosts& hosts) {
  std::string message;
  const std::optional<CommandLine> line = parseCommandLine(args, message);
  if (!line) return usageError(message);
  if (line->help) {
    std::fputs(usageText().c_str(), stdout);
    return exit_status::kOk;
  }
  if (line->version) {
    std::fputs(versionText().c_str(), stdout);
    return exit_status::kOk;
  }

  const fs::path start = fs::current_path();
  const std::optional<GameDirectories> dirs =
      findGameDirectories(line->gameDir, start, programDirectory(), message);
  if (!dirs) return usageError(message);

  std::error_code ec;
  if (!line->shotDir.empty() && !fs::is_directory(start / line->shotDir, ec)) {
    return usageError("no directory " + (start / line->shotDir).string() + " for the shots");
  }

  std::vector<ScriptEvent> script;
  if (!line->playFile.empty()) {
    const fs::path file = start / line->playFile;
    const SmallFileRead read = readTextFile(file);
    if (read.status != SmallFileRead::Status::Read) {
      return usageError("the play script " + file.string() + " " + read.problem);
    }
    try {
      script = parsePlayScript(read.bytes, start / line->shotDir);
    } catch (const std::runtime_error& e) {
      return usageError(file.string() + ": " + e.what());
    }
    warnOfSoundMode(*dirs, file, read.bytes);
  }

  // The recording is written whole when the run ends; its file is begun now,
  // so that a place it cannot go stops the run before it starts.
  ScriptRecorder recorder;
  std::unique_ptr<AtomicFile> recording;
  if (!line->recordFile.empty()) {
    recording = std::make_unique<AtomicFile>(start / line->recordFile);
    if (!recording->failure().empty()) return usageError(recording->failure());
  }

  int refusal = 0;
  std::unique_ptr<Host> host = makeHost(*line, hosts, message, refusal);
  if (!host) {
    std::fprintf(stderr, "frostopia2: %s\n", message.c_str());
    return refusal;
  }

  ProgramStart run{*dirs, std::move(script), {}, {}, {}, {}};
  if (line->level > 0) {
    run.level = LevelStart{line->levelFile, line->level};
    if (const std::optional<std::string> refusal = levelRefusal(*dirs, *run.level)) return usageError(*refusal);
  }
  if (!line->traceFile.empty()) run.traceFile = line->traceFile == "-" ? "-" : (start / line->traceFile).string();
  if (recording) run.recorder = &recorder;
  const int status = runProgramOn(*host, run).status;
  return recording ? keepRecording(*recording, recorder, status) : status;
}

std::optional<std::string> levelRefusal(const GameDirectories& dirs, const LevelStart& level) {
  Files files(dirs.gameDir);
  if (dirs.writableDir) files.setWritableDir(*dirs.writableDir);
  int levels = 0;
  try {
    levels = completeLevels(files, level.levelFile);
  } catch (const GameError& e) {
    return level.levelFile + " cannot be read from " + dirs.gameDir.string() + " (error " + std::to_string(e.number) +
           ")";
  }
  if (level.level > levels) {
    return level.levelFile + " holds " + std::to_string(levels) + " complete level" + (levels == 1 ? "" : "s") +
           ", so it has no level " + std::to_string(level.level);
  }
  return std::nullopt;
}

ProgramEnd runProgramOn(Host& host, const ProgramStart& start) {
  Machine machine(host, start.dirs.gameDir);
  if (start.dirs.writableDir) machine.files.setWritableDir(*start.dirs.writableDir);
  machine.programDir = programDirectory();
  if (!start.traceFile.empty()) {
    std::string failure;
    if (!machine.trace.open(start.traceFile == "-" ? standardOutputTrace() : openTraceFile(start.traceFile, failure))) {
      return {usageError(failure), 0};
    }
  }
  machine.recorder = start.recorder;

  machine.trace.mode(false);
  auto program = std::make_unique<Program>(machine, shellScreens());
  program->frameRunner = start.frameRunner;
  ProgramEnd end = playToEnd(*program, start.script, start.level);
  if (const std::string failure = machine.trace.exit(end.status); !failure.empty()) {
    std::fprintf(stderr, "frostopia2: the trace is lost: %s\n", failure.c_str());
    end.status = exit_status::kErrorStop;
  }
  host.finish(end.status);
  std::fflush(stdout);
  return end;
}
