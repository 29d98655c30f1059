#pragma once

#include "game/game_session.h"

// Frame step 4: every 32 frames "FPS:" and the measured rate at the top left.
void showFrameRate(GameSession& session);
