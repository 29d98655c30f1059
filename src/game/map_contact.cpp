/*
 * Settles what happens when the hero meets the tiles of the level, by changing its speed and
 * position, the tile codes or the end of the game. Head, side and touch checks read six probes of
 * their own every few frames, while the feet checks run on each call from probes 7 and 8. Both
 * work from the map position and feet probes that probeFeet worked out, so that must run first in
 * the frame.
 */
#include "game/map_contact.h"

#include <algorithm>
#include <cmath>

#include "game/hero_sprite.h"
#include "game/screen_cut.h"
#include "game/column_drawing.h"
#include "game/game_screens.h"
#include "level/level_file.h"
#include "level/tile_codes.h"
#include "platform/numeric.h"

namespace {

constexpr int kChecksEvery = 4;

bool solid(int code) {
  return code == tile::kWall || code == tile::kCrumble || code >= tile::kCrumbling;
}

// Tones from `from` to `to` Hz in steps of `step` (either way), 0.1 tick each.
void tones(GameSession& session, int from, int to, int step) {
  if (!session.soundOn()) return;
  // The sign of `step` picks the comparison, so it must not be 0; 300 to 100 by -100 plays 300,
  // 200 and 100.
  for (int hz = from; step > 0 ? hz <= to : hz >= to; hz += step) {
    session.machine.sound.playTone(hz, 0.1f);
  }
}

void landingTones(GameSession& session) {
  // Gravity makes a standing hero land again in each frame at a tiny speedY, and the threshold
  // keeps those landings silent. Callers must call this before they clear speedY.
  if (!session.soundOn() || session.state.speedY <= session.constants().cruiseSpeed) return;
  session.machine.sound.playTone(500, 0.1f);
  session.machine.sound.playTone(200, 0.03f);
}

// Screen x of the hero standing with its box ending 2 pixels before the left
// edge of column `bodyColumn` + 1 (offset 302) or `bodyColumn` (282).
double besideColumn(const GameSession& session, double offset) {
  // The scroll cancels out: drawnX 110 gives bodyColumn - scrollColumn = -10, so offset 302 yields
  // x 102 and 282 yields 82.
  return (session.position.bodyColumn - session.state.scrollColumn) * 20 + offset;
}

void bumpHead(GameSession& session) {
  GameState& state = session.state;
  // A rising hero is stopped and set down at the next tile boundary, playerY 47 becoming 60.
  // Otherwise, or at x 0, it is shifted within its column instead, playerX 110 becoming 103.
  if (state.speedY < 0 && roundHalfEven(state.playerX) != 0) {
    state.speedY = 0;
    state.speedX = 0;
    tones(session, 300, 100, -100);
    state.playerY = std::floor(state.playerY / 20) * 20 + 20;
  } else {
    state.playerX = std::floor(state.playerX / 20) * 20 + 3;
  }
}

GameEnd touch(GameSession& session, int code) {
  GameLoopState& loop = session.loop;
  GameState& state = session.state;
  if (code == tile::kSavePoint && loop.saveGraceFrames == 0) {
    // The cooldown is renewed at each touch, even when no screen opens. It loses 4 between checks,
    // so a hero who stays on the tile never brings it to 0 and the screen opens once per visit.
    if (loop.saveCooldown == 0) session.program.screens.showSaveScreen(session.program, state);
    loop.saveCooldown = 10;
  }
  if (code == tile::kBooster) {
    if (state.speedX <= 2.5) tones(session, 100, 500, 10);
    state.speedX = 4;
  }
  if (code == tile::kDeadly) return GameEnd::Deadly;
  if (code == tile::kGoal) return GameEnd::Goal;
  return GameEnd::None;
}

// The order matters: the old backdrop takes the hero off the screen, the column is redrawn without
// the cell, and the new backdrop is saved before the hero is put back. Otherwise that backdrop
// would hold the hero's own pixels or the broken block.
void breakCell(GameSession& session, double column) {
  GameState& state = session.state;
  const GameLoopState& loop = session.loop;
  Single gone = -3;
  setTile(session.program.levelStore, column, session.position.feetRow, gone);
  putHeroBackdrop(session, loop.drawnX, loop.drawnY);
  drawMapColumn(session.program, column, 320 + 20 * (column - state.scrollColumn), 0);
  saveHeroBackdrop(session, state.playerX, state.playerX + 35, state.playerY);
  putBlockCut(session.display, loop.drawnX, heroDrawnY(loop.drawnY),
              session.program.sprites.heroImages, heroImageCell(loop.drawnY), PutAction::Copy);
}

bool landingOn(const GameSession& session, bool probed) {
  return probed && session.position.feetAtTileTop && session.state.speedY > 0;
}

}  // namespace

void countDownSaveCounters(GameSession& session) {
  GameLoopState& loop = session.loop;
  if (loop.saveCooldown > 0) --loop.saveCooldown;
  if (loop.saveGraceFrames > 0) --loop.saveGraceFrames;
}

GameEnd runHeadSideTouchChecks(GameSession& session) {
  GameLoopState& loop = session.loop;
  // The counter restarts at 0 and is then raised to 1, so checks are four calls apart; from a
  // fresh 0 the first comes on the fifth call.
  if (loop.sideCheckCounter >= kChecksEvery) {
    const HeroPosition& at = session.position;
    auto& tiles = loop.contactTiles;
    tiles[1] = tileAt(session.program.levelStore, at.feetColumn, at.headRow);
    tiles[2] = tileAt(session.program.levelStore, at.feetColumn + 1, at.headRow);
    tiles[3] = tileAt(session.program.levelStore, at.bodyColumn, at.topRow + 1);
    tiles[4] = tileAt(session.program.levelStore, at.bodyColumn + 1, at.topRow + 1);
    tiles[5] = tileAt(session.program.levelStore, at.bodyColumn, at.topRow + 2);
    tiles[6] = tileAt(session.program.levelStore, at.bodyColumn + 1, at.topRow + 2);
    GameState& state = session.state;
    if (solid(tiles[1]) || solid(tiles[2])) bumpHead(session);
    if (solid(tiles[4]) || solid(tiles[6])) {
      state.speedX = 0;
      state.playerX = besideColumn(session, 302);
    }
    // Tested last, so when both sides are solid this position, 20 pixels further left, wins.
    if (solid(tiles[3]) || solid(tiles[5])) {
      state.speedX = 0;
      state.playerX = besideColumn(session, 282);
    }
    for (int i = 1; i <= 6; ++i) {
      const GameEnd end = touch(session, tiles[i]);
      if (end != GameEnd::None) return end;
    }
    loop.sideCheckCounter = 0;
  }
  ++loop.sideCheckCounter;
  return GameEnd::None;
}

void runFeetChecks(GameSession& session) {
  GameState& state = session.state;
  const HeroPosition& at = session.position;
  const int below = session.loop.contactTiles[7];
  const int belowFront = session.loop.contactTiles[8];

  // Each landing below clears speedY, and landingOn needs it above 0. A wall under one foot
  // therefore keeps a crumbling block under the other from wearing.
  if (below == tile::kWall || belowFront == tile::kWall) {
    if (!at.feetAtTileTop && state.speedX > 0) {
      state.speedX = 0;
      state.playerX = besideColumn(session, 302);
    }
    if (at.feetAtTileTop && state.speedY > 0) {
      // For topRow 3 this gives 43, which probeFeet again maps to topRow 3 with the feet at a tile
      // top, so the hero rests there.
      state.playerY = 20 * at.topRow - 17;
      landingTones(session);
      state.speedY = 0;
    }
  }

  if (landingOn(session, below == tile::kCrumble || belowFront == tile::kCrumble)) {
    landingTones(session);
    state.speedY = 0;
    Single crumbling = tile::kCrumbling;
    setTile(session.program.levelStore, below == tile::kCrumble ? at.feetColumn : at.feetColumn + 1, at.feetRow,
            crumbling);
  }

  if (landingOn(session, below >= tile::kCrumbling || belowFront >= tile::kCrumbling)) {
    landingTones(session);
    state.speedY = 0;
    if (below >= tile::kCrumbling) {
      Single next = below + 1;
      setTile(session.program.levelStore, at.feetColumn, at.feetRow, next);
    } else {
      Single next = belowFront + 1;
      setTile(session.program.levelStore, at.feetColumn + 1, at.feetRow, next);
    }
    // The code read before the increase is compared: with 106 as the limit, a 105 becomes 106 now
    // and breaks at the next landing.
    const double breakCode = session.constants().breakTileCode;
    if (below >= breakCode) breakCell(session, at.feetColumn);
    if (belowFront >= breakCode) breakCell(session, at.feetColumn + 1);
  }

  if (landingOn(session, below == tile::kSpring || belowFront == tile::kSpring)) {
    state.speedY = 0;
    tones(session, 200, 600, 50);
    state.speedY = state.speedY - session.constants().cruiseSpeed * 4.8f;
  }
}
