#pragma once

#include "game/game_session.h"

// Frame step 20 when the hero has passed x 280: the view moves 14 columns in
// 14 steps, entering the next level of the file past its last column, which
// is then greeted.
void scrollView(GameSession& session);
