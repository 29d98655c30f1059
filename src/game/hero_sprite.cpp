/*
 * Draws the hero with a mask and an image and keeps the screen block beneath, so that the figure
 * can be taken off again. The backdrop must be saved before the figure is drawn, or it would hold
 * the hero himself.
 */
#include "game/hero_sprite.h"

#include <algorithm>

#include "game/screen_cut.h"

int heroImageCell(double y) {
  if (y > 0) return 0;
  if (y > -20) return 1000;
  if (y > -40) return 2000;
  return 3000;
}

// For y -25 the loop gives -5, then 15: the image at cell 2000 lacks the top 40 rows, and -25 + 40
// is 15.
double heroDrawnY(double y) {
  if (y < -40) return 0;
  Single drawn = y;
  while (drawn <= 0) drawn += 20;
  return drawn;
}

void saveHeroBackdrop(GameSession& session, double x, double xRight, double y) {
  captureBlockCut(session.display, x, std::max(y, 0.0), xRight, std::max(y + 60, 0.0),
                  session.heroBackdrop, 0);
}

void drawHeroFigure(GameSession& session, double x, double y) {
  const int cell = heroImageCell(y);
  const double drawnY = heroDrawnY(y);
  const SpriteImages& sprites = session.program.sprites;
  // And clears the figure's shape first; Or alone would mix image and backdrop.
  putBlockCut(session.display, x, drawnY, sprites.heroMasks, cell, PutAction::And);
  putBlockCut(session.display, x, drawnY, sprites.heroImages, cell, PutAction::Or);
}

void drawHero(GameSession& session) {
  const GameState& state = session.state;
  saveHeroBackdrop(session, state.playerX, state.playerX + 36, state.playerY);
  drawHeroFigure(session, state.playerX, state.playerY);
}

void putHeroBackdrop(GameSession& session, double x, double y) {
  session.display.putBlock(pixel(x), pixel(std::max(y, 0.0)), session.heroBackdrop, 0,
                           PutAction::Copy);
}
