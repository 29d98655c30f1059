#include "game/deaths.h"

#include <algorithm>

#include "assets/fades.h"
#include "game/game_screens.h"
#include "game/hero_sprite.h"
#include "game/screen_cut.h"
#include "platform/numeric.h"

namespace {

// The hero slides out at the bottom: the rows from the one above the hero
// down to row 198 move down one pixel, seven times a step. A hero left of the
// screen (put there by the back-side check) moves only the strip's visible part.
void sinkingAnimation(GameSession& session) {
  const GameState& state = session.state;
  const double left = std::max<double>(state.playerX, 0);
  for (int s = 1; s <= 32; ++s) {
    if (session.soundOn()) {
      session.machine.sound.playTone((32 - s) * 10 + 50, 0.4f);
      session.machine.sound.playTone((32 - s) * 100 + 50, 0.4f);
    }
    for (int copy = 0; copy < 7; ++copy) {
      if (pixel(state.playerY) > Display::kHeight - 1) continue;
      captureBlockCut(session.display, left, state.playerY - 1, state.playerX + 40, 198,
                      session.shiftStore, 0);
      putBlockCut(session.display, left, state.playerY, session.shiftStore, 0,
                  PutAction::Copy);
    }
  }
}

void flickerTone(GameSession& session, int k) {
  if (!session.soundOn()) return;
  const double hz = session.machine.randomReal() * k + 37;
  session.machine.sound.playTone(static_cast<int>(toWhole(hz, INT32_MIN, INT32_MAX)), 0.1f);
}

// One hero image with Xor at a random offset of up to 5 pixels; left out when
// it would not fit on the screen.
void flickerImage(GameSession& session) {
  const GameState& state = session.state;
  const Single y = session.machine.randomReal() * 5 + state.playerY;
  const Single x = session.machine.randomReal() * 5 + state.playerX;
  const BlockStore& images = session.program.sprites.heroImages;
  const int cell = heroImageCell(state.playerY);
  const double drawnY = heroDrawnY(y);
  if (blockFits(x, drawnY, images, cell)) {
    session.display.putBlock(pixel(x), pixel(drawnY), images, cell, PutAction::Xor);
  }
}

void flickerAnimation(GameSession& session, bool imageFirst) {
  for (int k = 100; k >= 1; --k) {
    if (imageFirst) {
      flickerImage(session);
      flickerTone(session, k);
    } else {
      flickerTone(session, k);
      flickerImage(session);
    }
  }
}

}  // namespace

void finishGame(GameSession& session, GameEnd end) {
  switch (end) {
    case GameEnd::Esc:
      fadeScreen(session.machine, -1);
      break;
    case GameEnd::Fall:
      sinkingAnimation(session);
      fadeScreen(session.machine, 2);
      break;
    case GameEnd::Deadly:
    case GameEnd::Beam:
      flickerAnimation(session, false);
      fadeScreen(session.machine, 2);
      break;
    case GameEnd::Enemy:
      flickerAnimation(session, true);
      fadeScreen(session.machine, 2);
      break;
    case GameEnd::Goal:
      session.program.screens.showVictoryPicture(session.program);
      break;
    case GameEnd::None:
      break;
  }
}
