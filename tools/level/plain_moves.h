#pragma once

#include <vector>

#include "engine_pool.h"
#include "path_replay.h"

// Takes out every tap the moves do not need: one by one, each tap whose
// removal still lets its level be finished goes, and the replay is brought up
// to date. Afterwards every tap left is needed.
void plainMoves(EnginePool& pool, std::vector<Move>& moves, Replay& replay);
