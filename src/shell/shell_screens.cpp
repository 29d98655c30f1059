/*
 * Lets the game open the shell's screens through the GameScreens interface.
 */
#include "shell/shell_screens.h"

#include "shell/save_screen.h"
#include "shell/victory.h"

namespace {
class ShellScreens final : public GameScreens {
 public:
  // The leading :: in the body selects the free function; without it the method would call itself.
  void showSaveScreen(Program& program, GameState& state) const override {
    ::showSaveScreen(program, state);
  }
  void showVictoryPicture(Program& program) const override { ::showVictoryPicture(program); }
};
}  // namespace

const GameScreens& shellScreens() {
  static const ShellScreens screens;
  return screens;
}
