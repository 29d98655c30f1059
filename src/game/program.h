#pragma once

#include <string>

#include "assets/sprite_images.h"
#include "level/level_store.h"
#include "level/spawn_tables.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "platform/single.h"

class FrameRunner;
class GameScreens;

// The gameplay constants, set once at start-up.
struct GameplayConstants {
  Single cruiseSpeed = 1;
  Single breakTileCode = 106;
  Single gravity = 0.11f;
  Single footWindow = 0.4f;
  Single jumpSpeed = 3.8f;
  Single enemySlotCount = 10;
};

// The program-wide values: everything that lives for the whole run. One
// object, passed to whoever needs it.
struct Program {
  Program(Machine& m, const GameScreens& s) : machine(m), screens(s) {}

  Machine& machine;
  const GameScreens& screens;  // the shell's screens that a running game opens
  Single soundMode = 0;
  std::string levelFileName = "default.LEV ";  // always 12 characters
  LevelStore levelStore;
  std::string menuPenguinDraw;
  std::string menuPenguinErase;
  GameplayConstants constants;
  EnemyTable enemies;
  ObjectTable objects;
  SpriteImages sprites;
  BlockStore enemyBackdrops{3009, 4};
  int cheatLength = 0;
  FrameRunner* frameRunner = nullptr;  // none: the game loop runs its own frames

  bool soundOn() const { return soundMode == 3.0; }
};
