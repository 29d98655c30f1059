/*
 * Copies the label block to row 195 without a mask.
 */
#include "game/status_label.h"

void putStatusLabel(GameSession& session) {
  session.display.putBlock(0, 195, session.program.sprites.statusLabel, 0, PutAction::Copy);
}
