#pragma once

#include "game/game_session.h"

// The hero image cell for a hero at y: 0, 1000, 2000 or the one-pixel 3000.
int heroImageCell(double y);

// Where that image is drawn: y moved down by 20s until it lies below 0 (so the
// images that lack their top rows land where those rows would have ended),
// or 0 when y < -40.
double heroDrawnY(double y);

// Saves the screen block under a hero at (x, y) whose backdrop reaches xRight:
// rows max(y, 0) to max(y + 60, 0), cut at the bottom edge.
void saveHeroBackdrop(GameSession& session, double x, double xRight, double y);

// Mask with And, image with Or, for a hero at (x, y); cut at the bottom edge.
void drawHeroFigure(GameSession& session, double x, double y);

// The frame's hero drawing: backdrop, then figure.
void drawHero(GameSession& session);

// Puts the saved backdrop back at (x, max(y, 0)).
void putHeroBackdrop(GameSession& session, double x, double y);
