/*
 * Plays one game from the first picture to its ending. runGameLoop prepares the level and view
 * with enter, runs frames through frameRunner or, without one, runFramesToEnd, and hands the
 * reason they stopped to finishGame. The steps share one GameSession and pass values on through
 * its state and loop fields. Their order matters: the hero is drawn, then moved, and only then
 * erased where he was drawn.
 */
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
#include "game/column_drawing.h"
#include "level/level_file.h"

namespace {

constexpr double kFallLine = 134;

// A resumeFlag of 0 is a new start, with the first view and the hero at the left; any other value
// keeps the position, speeds and scrollColumn already in the state.
void enter(GameSession& session, Single& resumeFlag) {
  Program& program = session.program;
  GameState& state = session.state;
  session.machine.sound.playTune("mb");
  session.loop.saveGraceFrames = 100;
  program.levelStore.clearLevel();
  forgetEnemiesAndBeams(session);
  // A level number of 0 or below loads nothing, so play is on the cleared level.
  if (state.levelNumber > 0) loadLevel(program.machine.files, program.levelFileName, program.levelStore, state.levelNumber);
  session.display.floodFill(0, 0, 7, -1);
  if (resumeFlag == 0) state.scrollColumn = 17;
  // Sixteen columns fill x 0 to 300: with scrollColumn 17 they are columns 1 to 16. The last
  // argument has enemies and beams recorded, so the old ones must be forgotten before this.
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

}  // namespace

// The numbers are the frame steps that the comments of the game's parts refer to.
GameEnd runFrame(GameSession& session) {
  GameState& state = session.state;
  drawHero(session);                                                                    // 1
  keepOffLeftEdge(session);                                                             // 2
  session.machine.waitForBlanking();                                                    // 3
  showFrameRate(session);                                                               // 4
  noteDrawnPosition(session);                                                           // 5
  easeUpTowardTarget(session);                                                          // 6
  applyGravity(session);                                                                // 7
  probeFeet(session);                                                                   // 8
  countDownSaveCounters(session);                                                       // 9
  // An end returned here or later skips step 23, so the hero drawn in step 1 is still on the
  // screen when finishGame animates him.
  if (GameEnd end = runHeadSideTouchChecks(session); end != GameEnd::None) return end;  // 10
  runFeetChecks(session);                                                               // 11
  // Comes before the fall test, so a warp that sets playerY to -100 saves a falling hero in the
  // same frame.
  checkCheatCodes(session.program, session.loop, state);                                // 12
  if (state.playerY > kFallLine) return GameEnd::Fall;                                  // 13
  runKeyHoldAndJump(session);                                                           // 14
  if (GameEnd end = readArrowKeys(session); end != GameEnd::None) return end;           // 15
  resetTargetSpeed(session);                                                            // 16
  cycleBeamColour(session);                                                             // 17
  easeDownTowardTarget(session);                                                        // 18
  moveHero(session);                                                                    // 19
  // At exactly 280 the view stays. A frame that scrolls does not call the contact test below.
  if (state.playerX > 280) {                                                            // 20
    scrollView(session);
  } else {
    if (GameEnd end = eraseEnemiesAndTestContact(session); end != GameEnd::None) return end;
    putStatusLabel(session);
  }
  pushUpAtLeftEdge(session);                                           // 21
  session.machine.waitForVerticalRetrace();                            // 22
  // Uses drawnX and drawnY because playerX and playerY may have changed since step 1.
  putHeroBackdrop(session, session.loop.drawnX, session.loop.drawnY);  // 23
  // Follows step 23, so that the blocks saved under the enemies do not hold the hero's image.
  moveSaveDrawEnemies(session);                                        // 24
  return GameEnd::None;
}

void runGameLoop(Program& program, Single& resumeFlag, GameState& state) {
  GameSession session(program, state);
  Trace& trace = program.machine.trace;
  trace.gameEnter();
  enter(session, resumeFlag);
  const GameEnd end = program.frameRunner ? program.frameRunner->runFrames(session) : runFramesToEnd(session);
  finishGame(session, end);
  trace.gameExit(gameEndCause(end));
}

GameEnd runFramesToEnd(GameSession& session) {
  GameState& state = session.state;
  Trace& trace = session.machine.trace;
  for (long frame = 1;; ++frame) {
    // The frame that ends play is not traced: an end in frame 5 leaves frames 1 to 4.
    const GameEnd end = runFrame(session);
    if (end != GameEnd::None) return end;
    trace.frame(frame, state.playerX.bits(), state.playerY.bits(), state.scrollColumn.bits(),
                state.speedX.bits(), state.speedY.bits(), state.levelNumber.bits());
  }
}
