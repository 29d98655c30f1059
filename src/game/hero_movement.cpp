/*
 * Moves the hero through one frame in small steps that share the session's state, loop values and
 * map position. The rounded drawn position yields the feet columns and rows, and these yield the
 * two feet probes on which a jump depends, so probeFeet must run before any jump test. On the
 * ground an arrow key just sets a target speed or a jump request; other steps ease speedX toward
 * the target and add both speeds to the position.
 */
#include "game/hero_movement.h"

#include <cmath>

#include "level/level_file.h"
#include "level/tile_codes.h"
#include "platform/numeric.h"

namespace {

constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEsc = 1;

// Standing on code k: (probe 8 is k and the feet are at a tile top) or probe 7
// is k. The codes of crumbling blocks count together as one code.
bool standingOn(const GameSession& session, int code) {
  const auto& tiles = session.loop.contactTiles;
  return (tiles[8] == code && session.position.feetAtTileTop) || tiles[7] == code;
}

// A crumbling block's code rises with each landing, so a range is tested here instead of one code.
bool standingOnCrumbling(const GameSession& session) {
  const auto& tiles = session.loop.contactTiles;
  return (tiles[8] >= tile::kCrumbling && session.position.feetAtTileTop) ||
         tiles[7] >= tile::kCrumbling;
}

}  // namespace

bool mayJump(const GameSession& session) {
  return standingOn(session, tile::kWall) || standingOn(session, tile::kCrumble) ||
         standingOnCrumbling(session);
}

void noteDrawnPosition(GameSession& session) {
  session.loop.drawnX = roundHalfEven(session.state.playerX);
  session.loop.drawnY = roundHalfEven(session.state.playerY);
}

void probeFeet(GameSession& session) {
  const double drawnX = session.loop.drawnX, drawnY = session.loop.drawnY;
  const double scrollColumn = session.state.scrollColumn;
  HeroPosition& at = session.position;
  at.bodyColumn = roundHalfEven((drawnX + 9) / 20) + 1 + scrollColumn - 17;
  at.feetColumn = roundHalfEven((drawnX + 7) / 20) + 1 + scrollColumn - 17;
  at.headRow = std::floor(drawnY / 20) + 1;
  at.topRow = std::floor((drawnY - 2) / 20) + 1;
  at.feetRow = at.topRow + 3;
  // With footWindow 0.4, drawnY 43 gives topRow 3 and 3 - 2.15 = 0.85, so the feet count as at a
  // tile top; drawnY 55 also gives topRow 3, but 3 - 2.75 = 0.25 fails.
  at.feetAtTileTop = at.topRow - drawnY / 20 > session.constants().footWindow;
  auto& tiles = session.loop.contactTiles;
  tiles[7] = tileAt(session.program.levelStore, at.feetColumn, at.feetRow);
  tiles[8] = tileAt(session.program.levelStore, at.feetColumn + 1, at.feetRow);
}

// With cruiseSpeed 1 a step is 0.02, so a hero stopped at 0 needs about 50 frames to cruise again.
// The last step may pass the target slightly.
void easeUpTowardTarget(GameSession& session) {
  GameState& state = session.state;
  if (state.speedX < session.loop.targetSpeedX)
    state.speedX += session.constants().cruiseSpeed / 50;
}

void easeDownTowardTarget(GameSession& session) {
  GameState& state = session.state;
  if (state.speedX > session.loop.targetSpeedX)
    state.speedX -= session.constants().cruiseSpeed / 50;
}

void applyGravity(GameSession& session) { session.state.speedY += session.constants().gravity; }

void runKeyHoldAndJump(GameSession& session) {
  GameLoopState& loop = session.loop;
  if (loop.keyHoldTimer > 0) {
    loop.keyHoldTimer += -0.05f;
    // Repeated subtraction need not land exactly on 0, and resetTargetSpeed compares with 0, hence
    // the clamp.
    if (loop.keyHoldTimer < 0) loop.keyHoldTimer = 0;
  }
  if (loop.jumpRequest) {
    // The ground is tested again because the request dates from the frame before; a hero that has
    // left it since does not jump, and the request is dropped either way.
    if (mayJump(session)) session.state.speedY = -session.constants().jumpSpeed;
    loop.jumpRequest = false;
  }
}

GameEnd readArrowKeys(GameSession& session) {
  GameState& state = session.state;
  GameLoopState& loop = session.loop;
  const double cruiseSpeed = session.constants().cruiseSpeed;
  switch (session.machine.readScanCode()) {
    case kScanUp:
      if (loop.flyingMode) {
        state.speedY = -1;
      } else if (mayJump(session)) {
        loop.jumpRequest = true;
      }
      break;
    case kScanLeft:
      if (loop.flyingMode) {
        state.playerX += -2;
        loop.targetSpeedX = -2;
      } else {
        // Left slows the hero to half speed without turning it round; the timer holds this target
        // for about 20 frames.
        loop.targetSpeedX = cruiseSpeed / 2;
        loop.keyHoldTimer = 1;
      }
      break;
    case kScanRight:
      if (loop.flyingMode) {
        state.playerX += 1;
        loop.targetSpeedX = 0;
      } else {
        loop.targetSpeedX = cruiseSpeed * 2;
        loop.keyHoldTimer = 1;
      }
      break;
    case kScanEsc:
      return GameEnd::Esc;
    default:
      break;
  }
  return GameEnd::None;
}

void resetTargetSpeed(GameSession& session) {
  if (session.loop.keyHoldTimer == 0) session.loop.targetSpeedX = session.constants().cruiseSpeed;
}

void moveHero(GameSession& session) {
  GameState& state = session.state;
  state.playerX += state.speedX;
  state.playerY += state.speedY;
}

void keepOffLeftEdge(GameSession& session) {
  if (session.state.playerX < 0) session.state.playerX = 0;
}

void pushUpAtLeftEdge(GameSession& session) {
  GameState& state = session.state;
  if (state.playerX < 0) {
    state.playerX = 0;
    state.playerY -= 1;
  }
}
