#pragma once

#include "game/game_end.h"
#include "formats/game_state.h"
#include "platform/single.h"

struct GameSession;
struct Program;

// The game: builds the view of the state's level and runs frames until the
// hero quits, dies or reaches the goal. resumeFlag 0 starts at the left of
// the level's first view; any other value keeps the state as passed.
void runGameLoop(Program& program, Single& resumeFlag, GameState& state);

// One frame of a running game loop; GameEnd::None when it ran to its end.
GameEnd runFrame(GameSession& session);

// Frame after frame, each traced, until one ends the loop: what the game loop
// runs when no FrameRunner is given.
GameEnd runFramesToEnd(GameSession& session);

// Runs the frames of a game loop that has just been entered, up to the end it
// returns. Without one the game runs frame after frame; the level solver puts
// its search here (Program::frameRunner).
class FrameRunner {
 public:
  virtual ~FrameRunner() = default;
  virtual GameEnd runFrames(GameSession& session) = 0;
};
