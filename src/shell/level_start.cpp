#include "shell/level_start.h"

#include "formats/game_state.h"
#include "game/game_loop.h"
#include "game/game_session.h"
#include "game/program.h"
#include "platform/files.h"
#include "shell/startup.h"

namespace {

constexpr size_t kNameWidth = 12;  // Program::levelFileName

// Hands the play script to the machine at the level's first frame, its times
// counted from there, then runs the frames as the game does (or as the
// solver's runner does, when one is set).
class FromFirstFrame : public FrameRunner {
 public:
  FromFirstFrame(std::vector<ScriptEvent> script, FrameRunner* next) : script_(std::move(script)), next_(next) {}

  GameEnd runFrames(GameSession& session) override {
    Machine& machine = session.machine;
    const VirtualTime origin = machine.now();
    for (ScriptEvent& e : script_) e.time += origin;
    machine.setScript(std::move(script_));
    if (machine.recorder) machine.recorder->countFrom(origin);
    return next_ ? next_->runFrames(session) : runFramesToEnd(session);
  }

 private:
  std::vector<ScriptEvent> script_;
  FrameRunner* next_;
};

}  // namespace

void playLevel(Program& program, const LevelStart& start) {
  const std::string name = start.levelFile.substr(0, start.levelFile.find_last_not_of(' ') + 1);
  if (!name.empty()) Files::checkName(name);  // a name that leaves the game directory is refused
  program.levelFileName = start.levelFile;
  if (program.levelFileName.size() < kNameWidth) program.levelFileName.resize(kNameWidth, ' ');
  Single resumeFlag = 1;
  GameState state = GameState::newGame();
  state.levelNumber = start.level - 1;
  runGameLoop(program, resumeFlag, state);
}

void runLevel(Program& program, const LevelStart& start, std::vector<ScriptEvent> script) {
  startUp(program);
  FromFirstFrame runner(std::move(script), program.frameRunner);
  program.frameRunner = &runner;
  playLevel(program, start);
  program.machine.exitProgram(0);
}
