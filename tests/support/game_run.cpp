#include "support/game_run.h"
