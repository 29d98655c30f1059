#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "assets/sprite_sheets.h"
#include "game/game_loop.h"
#include "formats/game_state.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/play_script.h"
#include "platform/temporary_directory.h"
#include "game/program.h"
#include "support/test_host.h"
#include "shell/shell_screens.h"

// A game directory of its own for one fuzzing process, with the input written
// into it under `name`; runs `body` and treats a numbered game error (or a
// program exit) as a normal outcome.
inline void fuzzFile(const std::string& name, const uint8_t* data, size_t size,
                     const std::function<void(Program&)>& body) {
  // Removed again when the process ends.
  static const TemporaryDirectory scratch("frostopia-fuzz-");
  const std::filesystem::path& dir = scratch.path();
  {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TestHost host;
  Machine machine(host, dir);
  Program program(machine, shellScreens());
  try {
    body(program);
  } catch (const GameError&) {
  } catch (const ProgramExit&) {
  }
}

// The game's own files beside the input (those already there are kept).
inline void addGameFiles(Program& program) {
  std::filesystem::copy(FROSTOPIA_GAME_DIR, program.machine.files.dir(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

// The game loop entered with `state` (the game files present), its keys from
// `script`.
inline void playWith(Program& program, GameState state, std::vector<ScriptEvent> script) {
  program.machine.display.enterGraphicsMode();
  captureSpriteSheets(program.machine, program.sprites);
  program.machine.setScript(std::move(script));
  Single resumeFlag = 1;
  runGameLoop(program, resumeFlag, state);
}

// Three seconds of play: run, jump, turn back.
inline void playBriefly(Program& program, GameState state) {
  playWith(program, state,
           parsePlayScript("0.3 press Right\n0.8 release Right\n1.0 tap Up\n"
                           "1.5 press Left\n1.7 release Left\n2.0 tap Up\n3 quit\n",
                           "."));
}
