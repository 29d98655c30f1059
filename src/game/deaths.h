#pragma once

#include "game/game_session.h"

// What happens before the game loop returns: the death animations with their
// fades, the fade to black after Esc, or the victory picture.
void finishGame(GameSession& session, GameEnd end);
