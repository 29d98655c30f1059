#include "game/game_loop.h"

#include "assets/fades.h"
#include "game/cheat_codes.h"
#include "game/deaths.h"
#include "game/enemies_beams.h"
#include "game/frame_rate.h"
#include "game/hero_movement.h"
#include "game/hero_sprite.h"
#include "game/map_contact.h"
#include "game/scrolling.h"
#include "game/status_label.h"
#include "level/column_drawing.h"
#include "level/level_file.h"

namespace {

constexpr double kFallLine = 134;

void enter(GameSession& session, Single& resumeFlag) {
  Program& program = session.program;
  GameState& state = session.state;
  session.machine.sound.playTune("mb");
  session.loop.saveGraceFrames = 100;
  program.levelStore.clearLevel();
  forgetEnemiesAndBeams(session);
  if (state.levelNumber > 0) loadLevel(program, state.levelNumber);
  session.display.floodFill(0, 0, 7, -1);
  if (resumeFlag == 0) state.scrollColumn = 17;
  for (int k = -16; k <= -1; ++k) drawMapColumn(program, state.scrollColumn + k, 320 + 20 * k, 1);
  putStatusLabel(session);
  coverEnemyStarts(session);
  drawBeams(session);
  if (resumeFlag == 0) {
    state.playerX = 0;
    state.playerY = -60;
    state.speedX = 0;
    state.speedY = 0;
  }
  session.loop.targetSpeedX = session.constants().cruiseSpeed;
  fadeInFromFile(session.machine, "blocks.pal", 2);
}

// One frame; GameEnd::None when it ran to its end.
GameEnd runFrame(GameSession& session) {
  GameState& state = session.state;
  drawHero(session);
  keepOffLeftEdge(session);
  session.machine.waitForBlanking();
  showFrameRate(session);
  noteDrawnPosition(session);
  easeUpTowardTarget(session);
  applyGravity(session);
  probeFeet(session);
  countDownSaveCounters(session);
  if (GameEnd end = runHeadSideTouchChecks(session); end != GameEnd::None) return end;
  runFeetChecks(session);
  checkCheatCodes(session.program, session.loop, state);
  if (state.playerY > kFallLine) return GameEnd::Fall;
  runKeyHoldAndJump(session);
  if (GameEnd end = readArrowKeys(session); end != GameEnd::None) return end;
  resetTargetSpeed(session);
  cycleBeamColour(session);
  easeDownTowardTarget(session);
  moveHero(session);
  if (state.playerX > 280) {
    scrollView(session);
  } else {
    if (GameEnd end = eraseEnemiesAndTestContact(session); end != GameEnd::None) return end;
    putStatusLabel(session);
  }
  pushUpAtLeftEdge(session);
  session.machine.waitForVerticalRetrace();
  putHeroBackdrop(session, session.loop.drawnX, session.loop.drawnY);
  moveSaveDrawEnemies(session);
  return GameEnd::None;
}

}  // namespace

void runGameLoop(Program& program, Single& resumeFlag, GameState& state) {
  GameSession session(program, state);
  Trace& trace = program.machine.trace;
  trace.gameEnter();
  enter(session, resumeFlag);
  for (long frame = 1;; ++frame) {
    const GameEnd end = runFrame(session);
    if (end != GameEnd::None) {
      finishGame(session, end);
      trace.gameExit(gameEndCause(end));
      return;
    }
    trace.frame(frame, state.playerX.bits(), state.playerY.bits(), state.scrollColumn.bits(),
                state.speedX.bits(), state.speedY.bits(), state.levelNumber.bits());
  }
}
