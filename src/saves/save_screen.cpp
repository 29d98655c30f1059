/*
 * An empty function body: the call returns at once, leaving both arguments untouched.
 */
#include "saves/save_screen.h"

void showSaveScreen(Program&, GameState&) {}
