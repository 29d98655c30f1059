#pragma once

#include <cstdint>
#include <vector>

#include "game/game_session.h"

// A running game loop between two frames, held as plain values: everything the
// next frames depend on. The screen and the game loop's own block stores are
// left out: what they hold is only drawn, and each is filled anew in every
// frame before it is drawn; so is the hero's map position, which every frame
// works out again before it reads it. The backdrops of the enemies on the
// screen are kept: they are drawn back in the next frame, at the sizes their
// enemies' positions gave them. game_snapshot.cpp names every member of the
// program and of a session, kept or left out, so a new one is placed there.
struct GameSnapshot {
  Machine::Moment machine;
  std::vector<char> level;  // rows 1 to 10, one after the other (held apart, so a snapshot moves cheaply)
  EnemyTable enemies;
  ObjectTable objects;
  std::vector<uint8_t> enemyBackdrops;  // the block of each enemy on the screen, in slot order
  int cheatLength = 0;
  GameLoopState loop;
  GameState state;
};

GameSnapshot takeSnapshot(const GameSession& session);
void restoreSnapshot(GameSession& session, const GameSnapshot& snapshot);

// Equal for equal snapshots; two snapshots with the same hash are taken as the
// same moment of play (the time they were reached included). The backdrops
// are left out of it: they are only drawn.
uint64_t snapshotHash(const GameSnapshot& snapshot);
