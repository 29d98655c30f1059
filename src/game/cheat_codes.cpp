#include "game/cheat_codes.h"

void checkCheatCodes(Program&, GameLoopState&, GameState&) {}
