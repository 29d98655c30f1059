#pragma once

#include "game/game_session.h"

// Frame step 5: where the hero is drawn this frame (whole numbers).
void noteDrawnPosition(GameSession& session);

// Frame step 8: the hero's map position and the feet probes 7 and 8.
void probeFeet(GameSession& session);

// Frame steps 6 and 18: speedX eases toward targetSpeedX.
void easeUpTowardTarget(GameSession& session);
void easeDownTowardTarget(GameSession& session);

// Frame step 7.
void applyGravity(GameSession& session);

// Frame step 14: the key-hold timer falls; a pending jump is carried out.
void runKeyHoldAndJump(GameSession& session);

// Whether the up arrow asks for a jump: the hero stands on a wall, a crumble
// block or a crumbling block, by this frame's feet probes.
bool mayJump(const GameSession& session);

// Frame step 15: acts on the keyboard's scan code; Esc ends the game.
GameEnd readArrowKeys(GameSession& session);

// Frame step 16.
void resetTargetSpeed(GameSession& session);

// Frame step 19.
void moveHero(GameSession& session);

// Frame step 2 and step 21: the hero is kept at x 0 or more; at step 21 it
// also rises by one pixel when pressed against the edge.
void keepOffLeftEdge(GameSession& session);
void pushUpAtLeftEdge(GameSession& session);
