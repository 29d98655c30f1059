#pragma once

#include "game/game_session.h"

// The cell of EnemyBackdrops that holds the block under enemy slot `slot`.
int enemyBackdropCell(int slot);

// Frame step 17: the red level of palette entry 254 rises and falls.
void cycleBeamColour(GameSession& session);

// Frame step 20 without a scroll: erases the enemies and tests the hero
// against them and the glowing beams.
GameEnd eraseEnemiesAndTestContact(GameSession& session);

// Frame step 24: every enemy homes in, is saved, then all are drawn.
void moveSaveDrawEnemies(GameSession& session);

// Every enemy and beam is forgotten (at entry and at each scroll).
void forgetEnemiesAndBeams(GameSession& session);

// After a view is drawn: colour 7 over every enemy slot's cell, and the
// complete beams in colour 254.
void coverEnemyStarts(GameSession& session);
void drawBeams(GameSession& session);
