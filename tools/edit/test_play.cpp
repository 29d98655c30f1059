#include "test_play.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "assets/sprite_sheets.h"
#include "game/game_loop.h"
#include "game/game_session.h"
#include "formats/player_settings.h"
#include "formats/sound_config_file.h"
#include "host/sdl/sdl_host.h"
#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/temporary_directory.h"
#include "game/program.h"
#include "shell/shell_screens.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayFile = "EDITPLAY.LEV";  // 12 characters, as the game keeps its file name
constexpr double kDropY = -60;  // where a level's hero comes down from

// Runs the game's frames and stops where the editor wants the hero back.
class EditorRunner : public FrameRunner {
 public:
  explicit EditorRunner(TestPlayEnd& end) : end_(end) {}
  GameEnd runFrames(GameSession& session) override {
    const Single level = session.state.levelNumber;
    for (;;) {
      const GameEnd end = runFrame(session);
      const GameState& s = session.state;
      ++end_.frames;
      end_.heroCell = heroCellAt(s.playerX, s.playerY, s.scrollColumn);
      if (s.levelNumber != level) {
        end_.levelFinished = true;
        return GameEnd::Esc;  // leave as Esc does: no next level, no victory
      }
      if (end == GameEnd::None) continue;
      end_.end = end;
      return end == GameEnd::Goal ? GameEnd::Esc : end;
    }
  }

 private:
  TestPlayEnd& end_;
};

// The sound mode the game directory is set to (silent when it is unset).
Single gameSoundMode(const Files& files) {
  if (!files.find(kSoundConfigName)) return 0;
  return static_cast<Single>(recordSoundMode(files.readAll(kSoundConfigName)));
}

WindowHostOptions hostOptions() {
  WindowHostOptions options;
  options.scripted = true;  // no pause when away, nothing held at the end
  const std::optional<fs::path> settings = settingsFilePath();
  if (settings) {
    const PlayerSettings player = loadSettings(*settings);
    options.volume = player.volume;
    options.bindings = player.bindings;
  }
  return options;
}

}  // namespace

TestPlayEnd testPlay(SdlWindow& window, const fs::path& gameDir, const std::vector<uint8_t>& fileBytes,
                     int level, int column) {
  TestPlayEnd result;
  // A directory of its own for the level file and the saves of one test play.
  const TemporaryDirectory dir("frostopia2-edit-");
  if (dir.path().empty()) {
    result.error = error::kPathNotFound;
    return result;
  }
  std::ofstream(dir.path() / kPlayFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(fileBytes.data()), static_cast<std::streamsize>(fileBytes.size()));

  std::unique_ptr<WindowHost> host = makeSdlHostIn(window, hostOptions());
  if (!host) {
    result.error = error::kDeviceUnavailable;
    return result;
  }
  Machine machine(*host, gameDir);
  machine.files.setWritableDir(dir.path());
  auto program = std::make_unique<Program>(machine, shellScreens());
  EditorRunner runner(result);
  program->frameRunner = &runner;
  const TestStart start = testStartAt(column);
  GameState state{static_cast<float>(start.playerX), static_cast<float>(kDropY),
                  static_cast<float>(start.scrollColumn), 0, 0, static_cast<float>(level)};
  Single resume = 1;  // keep the state as given, as a loaded game does
  try {
    program->soundMode = gameSoundMode(machine.files);
    program->levelFileName = kPlayFile;
    machine.display.enterGraphicsMode();
    captureSpriteSheets(machine, program->sprites);
    runGameLoop(*program, resume, state);
  } catch (const ProgramExit&) {
    result.windowClosed = true;
  } catch (const GameError& e) {
    result.error = e.number;
  }
  return result;
}

std::string describe(const TestPlayEnd& end, int fromColumn) {
  const std::string where =
      "column " + std::to_string(end.heroCell.column) + " row " + std::to_string(end.heroCell.row);
  std::string what;
  if (end.error != 0) {
    what = "the game stopped with error " + std::to_string(end.error);
  } else if (end.windowClosed) {
    what = "the window was closed";
  } else if (end.levelFinished) {
    what = "the hero ran off the level's end";
  } else {
    switch (end.end) {
      case GameEnd::Goal: what = "the hero reached the goal at " + where; break;
      case GameEnd::Fall: what = "the hero fell at " + where; break;
      case GameEnd::Deadly: what = "a deadly tile killed the hero at " + where; break;
      case GameEnd::Enemy: what = "an enemy killed the hero at " + where; break;
      case GameEnd::Beam: what = "a beam killed the hero at " + where; break;
      case GameEnd::Esc: what = "Esc at " + where; break;
      case GameEnd::None: what = "play ended at " + where; break;
    }
  }
  return "test play from column " + std::to_string(fromColumn) + ": " + what + " after " +
         std::to_string(end.frames) + " frames";
}
