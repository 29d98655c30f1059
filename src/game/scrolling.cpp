/*
 * Slides the view left in 20-pixel steps, carrying the hero from the right side to the left.
 * scrollView takes the hero off the screen, saves one backdrop and repeats scrollStep, which
 * advances scrollColumn and playerX together. A step that runs past the level's last column loads
 * the next level and sets levelChanged, which makes scrollView end with greetLevel.
 */
#include "game/scrolling.h"

#include <algorithm>

#include "game/enemies_beams.h"
#include "game/hero_sprite.h"
#include "game/status_label.h"
#include "game/column_drawing.h"
#include "level/level_file.h"
#include "platform/numeric.h"

namespace {

// Columns 300 to 319 keep their old pixels; scrollStep then draws the new map column there.
void shiftView(GameSession& session) {
  session.display.captureBlock(20, 0, 319, 199, session.shiftStore, 0);
  session.display.putBlock(0, 0, session.shiftStore, 0, PutAction::Copy);
}

void moveTablesLeft(GameSession& session) {
  for (int i = 1; i <= session.enemySlotCount(); ++i) session.program.enemies.slot(i).x -= 20;
  for (BeamSlot& beam : session.program.objects.slots) {
    // A beam at 10 goes to -10 and then stays, as only positive positions move.
    if (beam.x > 0) beam.x = static_cast<int16_t>(beam.x - 20);
  }
}

void dropTypedKeys(GameSession& session) {
  for (int i = 0; i < 10; ++i) session.machine.pollKey();
}

void scrollStep(GameSession& session) {
  GameState& state = session.state;
  dropTypedKeys(session);
  // Drawn before the shift, so the figure moves left with the scenery.
  drawHeroFigure(session, state.playerX, state.playerY);
  state.scrollColumn += 1;
  shiftView(session);
  moveTablesLeft(session);
  // The wrap and load must precede drawMapColumn, which then takes column 1 of the new level.
  if (state.scrollColumn == 648) {
    state.scrollColumn = 2;
    state.levelNumber += 1;
    loadLevel(session.program.machine.files, session.program.levelFileName, session.program.levelStore,
              state.levelNumber);
    session.loop.levelChanged = true;
  }
  drawMapColumn(session.program, state.scrollColumn - 1, 300, 1);
  // The shift left the figure 20 pixels further left; the backdrop saved at the start still
  // matches the scenery there.
  putHeroBackdrop(session, state.playerX - 20, state.playerY);
  putStatusLabel(session);
  state.playerX -= 20;
}

void growGreetingBox(GameSession& session) {
  Display& display = session.display;
  const double start = session.machine.secondsSinceMidnight();
  while (session.machine.secondsSince(start) < 0.6f) {
    // p falls from 140 towards 20, so the box opens from about x 160 to 40-280.
    const Single p = 140 - session.machine.secondsSince(start) * 200;
    const auto box = [&](double grow, int colour, bool filled) {
      const int x1 = toInt16(p + (20 - grow)), y1 = toInt16(0.12f * p + (75 - grow));
      const int x2 = toInt16((300 + grow) - p), y2 = toInt16((109 + grow) - 0.12f * p);
      if (filled) {
        display.fillBox(x1, y1, x2, y2, colour);
      } else {
        display.drawBox(x1, y1, x2, y2, colour);
      }
    };
    box(0, 0, true);
    box(0, 34, false);
    box(1, 15, false);
    box(2, 34, false);
  }
}

void greetLevel(GameSession& session) {
  GameState& state = session.state;
  state.scrollColumn += 2;
  shiftView(session);
  shiftView(session);
  growGreetingBox(session);
  Display& display = session.display;
  display.setTextColour(10);
  display.moveTextCursor(12, 12);
  display.printText("Welcome to level");
  display.printNumber(state.levelNumber);
  // Replaces the hero's saved backdrop with a single pixel.
  display.captureBlock(0, 0, 0, 0, session.heroBackdrop, 0);
  if (session.soundOn()) session.machine.sound.playTune("MBO3C50P10C50P10O2A#10P50O3C10P50");
}

}  // namespace

void scrollView(GameSession& session) {
  GameState& state = session.state;
  GameLoopState& loop = session.loop;
  loop.levelChanged = false;
  forgetEnemiesAndBeams(session);
  // Must come before the new save, which overwrites this backdrop.
  putHeroBackdrop(session, loop.drawnX, loop.drawnY);
  // From 282 down to 22 makes 14 steps and leaves the hero at x 2.
  state.playerX = 282;
  saveHeroBackdrop(session, 282, 282 + 35, state.playerY);
  while (state.playerX >= 22) scrollStep(session);
  loop.drawnX = state.playerX;
  loop.drawnY = state.playerY;
  coverEnemyStarts(session);
  drawBeams(session);
  if (loop.levelChanged) greetLevel(session);
}
