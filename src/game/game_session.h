#pragma once

#include "game/game_end.h"
#include "game/game_loop_state.h"
#include "formats/game_state.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/numeric.h"
#include "game/program.h"

// The hero's map position, taken each frame from drawnX and drawnY.
struct HeroPosition {
  double bodyColumn = 0;
  double feetColumn = 0;
  double headRow = 0;
  double topRow = 0;
  double feetRow = 0;
  bool feetAtTileTop = false;
};

// Everything one run of the game loop works on: the program-wide values, the
// game state it was given, its own values and block stores.
struct GameSession {
  GameSession(Program& p, GameState& s)
      : program(p), machine(p.machine), display(p.machine.display), state(s) {}

  Program& program;
  Machine& machine;
  Display& display;
  GameState& state;
  GameLoopState loop;
  HeroPosition position;
  BlockStore heroBackdrop{1001, 4};
  BlockStore shiftStore{16001, 4};

  const GameplayConstants& constants() const { return program.constants; }
  bool soundOn() const { return program.soundOn(); }
  int enemySlotCount() const {
    return static_cast<int>(toWhole(program.constants.enemySlotCount, 0, 10));
  }
};
