/*
 * Moves, draws and erases the enemies, pulses the beam colour and tests the hero against both. An
 * enemy's backdrop is captured before it is drawn and put back on a later call, so the erase must
 * come before the next move, while x and y still tell where the block was taken. A slot's state
 * guards this: the erase needs it above 0, and the move sets it to 5 once a backdrop is held.
 */
#include "game/enemies_beams.h"

#include <cmath>

#include "game/screen_cut.h"
#include "level/tile_codes.h"
#include "platform/numeric.h"

namespace {

constexpr int kBeamColour = 254;
constexpr int kBackdropColour = 7;
constexpr int64_t kBeamGreenBlue = 853760;  // green 7, blue 13 in the packed form

// A 20 x 20 enemy against the hero's 40 x 60 box; shared edges do not count. With playerX 100, an
// enemy at x 80 misses and one at 81 can touch.
bool touchesEnemy(const EnemySlot& enemy, const GameState& state) {
  return enemy.x + 20 > state.playerX && enemy.x < state.playerX + 40 &&
         enemy.y + 20 > state.playerY && enemy.y < state.playerY + 60;
}

// Only a beam with ends 3 and a red level above 20 counts, so the hero can pass while it is dim.
bool touchesGlowingBeam(const BeamSlot& beam, double beamRed, const GameState& state) {
  return beam.ends == 3 && beamRed > 20 && state.playerY + 60 > beam.top &&
         state.playerX < beam.x && state.playerX + 40 > beam.x && state.playerY < beam.bottom;
}

// Changes the speed, not the position, so an enemy overshoots the hero and swings back.
void homeIn(Single& position, Single& speed, double target) {
  if (position > target) speed -= 0.01f;
  if (position < target) speed += 0.01f;
}

}  // namespace

// Slots count from 1: slot 1 starts at cell 0, slot 3 at cell 600.
int enemyBackdropCell(int slot) { return (slot - 1) * 300; }

void cycleBeamColour(GameSession& session) {
  GameLoopState& loop = session.loop;
  // The floor makes a ramp between 0 and 1 add nothing, so the red rests at 12 for about 100
  // frames while the ramp creeps up by 0.01. It then climbs by 1 a frame to 63 and falls by 1 a
  // frame back to the rest.
  loop.beamRed += std::floor(loop.beamRamp);
  if (loop.beamRed <= 11) {
    loop.beamRamp = 0;
    loop.beamRed = 12;
  }
  if (loop.beamRed >= 63) {
    loop.beamRamp = -1;
    loop.beamRed = 63;
  }
  if (loop.beamRamp >= 0 && loop.beamRamp < 1) loop.beamRamp += 0.01f;
  session.display.setPaletteEntryPacked(
      kBeamColour, toWhole(loop.beamRed + kBeamGreenBlue, INT32_MIN, INT32_MAX));
}

GameEnd eraseEnemiesAndTestContact(GameSession& session) {
  EnemyTable& enemies = session.program.enemies;
  for (int i = 1; i <= session.enemySlotCount(); ++i) {
    const EnemySlot& enemy = enemies.slot(i);
    if (enemy.state > 0) {
      session.display.putBlock(pixel(enemy.x - 4), pixel(enemy.y - 4),
                               session.program.enemyBackdrops, enemyBackdropCell(i), PutAction::Copy);
      // Returning here leaves the later enemies on the screen.
      if (touchesEnemy(enemy, session.state)) return GameEnd::Enemy;
    }
  }
  for (const BeamSlot& beam : session.program.objects.slots) {
    if (touchesGlowingBeam(beam, session.loop.beamRed, session.state)) return GameEnd::Beam;
  }
  return GameEnd::None;
}

void moveSaveDrawEnemies(GameSession& session) {
  EnemyTable& enemies = session.program.enemies;
  const GameState& state = session.state;
  const int slots = session.enemySlotCount();
  for (int i = 1; i <= slots; ++i) {
    EnemySlot& enemy = enemies.slot(i);
    if (enemy.state == 0) continue;
    homeIn(enemy.x, enemy.vx, state.playerX);
    homeIn(enemy.y, enemy.vy, state.playerY);
    enemy.x += enemy.vx;
    enemy.y += enemy.vy;
    // The limits keep the image and the block's top left corner on the screen; the speed is left
    // alone. At x 299 the block would reach 323, so its right edge is cut to 319.
    if (enemy.y < 5) enemy.y = 5;
    if (enemy.x < 5) enemy.x = 5;
    if (enemy.y > 179) enemy.y = 179;
    if (enemy.x > 299) enemy.x = 299;
    Single x2 = enemy.x + 24;
    if (x2 > 319) x2 = 319;
    Single y2 = enemy.y + 24;
    if (y2 > 199) y2 = 199;
    session.display.captureBlock(pixel(enemy.x - 4), pixel(enemy.y - 4), pixel(x2), pixel(y2),
                                 session.program.enemyBackdrops, enemyBackdropCell(i));
    enemy.state = 5;
  }
  // Drawing waits until every backdrop is captured; otherwise overlapping enemies would save each
  // other's image and leave it behind when erased.
  const BlockStore& image = session.program.sprites.tileImages.at(tile::kEnemyStart);
  for (int i = 1; i <= slots; ++i) {
    const EnemySlot& enemy = enemies.slot(i);
    if (enemy.state != 0)
      session.display.putBlock(pixel(enemy.x), pixel(enemy.y), image, 0, PutAction::Copy);
  }
}

void coverEnemyStarts(GameSession& session) {
  for (int i = 1; i <= session.enemySlotCount(); ++i) {
    const EnemySlot& enemy = session.program.enemies.slot(i);
    fillBoxAnywhere(session.display, enemy.x, enemy.y, enemy.x + 19, enemy.y + 19, kBackdropColour);
  }
}

void drawBeams(GameSession& session) {
  for (const BeamSlot& beam : session.program.objects.slots) {
    if (beam.ends == 3)
      session.display.drawLine(beam.x, beam.top, beam.x, beam.bottom, kBeamColour);
  }
}

void forgetEnemiesAndBeams(GameSession& session) {
  // State 0 also stops the next erase from putting an old backdrop over the new view.
  for (int i = 1; i <= session.enemySlotCount(); ++i) session.program.enemies.slot(i).state = 0;
  for (BeamSlot& beam : session.program.objects.slots) beam.ends = 0;
}
