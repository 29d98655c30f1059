#include "shell/victory.h"

void showVictoryPicture(Program&) {}
