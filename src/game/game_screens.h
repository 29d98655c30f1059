#pragma once

struct GameState;
struct Program;

// The screens a running game opens over itself: the save screen at a save
// point or the save cheat, the victory picture at the goal. The shell owns
// them; the game reaches them only through this.
class GameScreens {
 public:
  // Opens the save screen and writes the chosen slot with `state` and the
  // current level file name.
  virtual void showSaveScreen(Program& program, GameState& state) const = 0;
  // Shows the victory picture; returns with the palette faded to black.
  virtual void showVictoryPicture(Program& program) const = 0;

 protected:
  ~GameScreens() = default;
};
