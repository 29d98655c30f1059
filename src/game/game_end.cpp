/*
 * Turns the way a game loop ended into a fixed word for the trace; None leaves the switch without
 * one.
 */
#include "game/game_end.h"

std::string_view gameEndCause(GameEnd end) {
  switch (end) {
    case GameEnd::Esc:
      return "esc";
    case GameEnd::Fall:
      return "fall";
    case GameEnd::Deadly:
      return "deadly";
    case GameEnd::Enemy:
      return "enemy";
    case GameEnd::Beam:
      return "beam";
    case GameEnd::Goal:
      return "goal";
    case GameEnd::None:
      break;
  }
  return "";
}
