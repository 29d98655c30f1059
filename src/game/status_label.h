#pragma once

#include "game/game_session.h"

// The status label at the bottom left, drawn over whatever lies there.
void putStatusLabel(GameSession& session);
