#pragma once

#include "game/game_session.h"

// Frame step 9: the save point counters.
void countDownSaveCounters(GameSession& session);

// Frame step 10: every fourth frame the head, side and touch checks; then the
// counter moves on. A deadly tile or the goal ends the game.
GameEnd runHeadSideTouchChecks(GameSession& session);

// Frame step 11: floors, crumbling blocks and springs under the feet.
void runFeetChecks(GameSession& session);
