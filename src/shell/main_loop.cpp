/*
 * Alternates between the main menu and the screen chosen there, with the menu cursor returning to
 * the item last used. The loop has no exit of its own: quitting ends the program inside
 * showCredits.
 */
#include "shell/main_loop.h"

#include "assets/fades.h"
#include "game/game_loop.h"
#include "formats/game_state.h"
#include "shell/load_screen.h"
#include "shell/credits.h"
#include "shell/episode_selection.h"
#include "shell/main_menu.h"
#include "game/program.h"

namespace {

constexpr int kNewGame = 1, kLoadGame = 2, kQuit = 3;

}  // namespace

void runMainLoop(Program& program) {
  Machine& machine = program.machine;
  int showPicture = 1;
  int selection = kNewGame;
  for (;;) {
    const Single choice = runMainMenu(program, showPicture, selection);
    // Set back to 1 on every pass because the other screens replace the menu picture; only a
    // cancelled load clears it again.
    showPicture = 1;
    if (program.soundOn()) machine.sound.playTune("MFO3A50P25D#50");
    if (choice == kNewGame) {
      fadeScreen(machine, 4);
      runEpisodeSelection(program);
      selection = kNewGame;
    } else if (choice == kLoadGame) {
      GameState state;
      if (showLoadScreen(program, state) != 0) {
        fadeScreen(machine, 2);
        Single resumeFlag = 1;
        runGameLoop(program, resumeFlag, state);
      } else {
        showPicture = 0;  // the load screen left the menu on the screen
      }
      selection = kLoadGame;
    } else if (choice == kQuit) {
      showCredits(program);
    }
    machine.sound.playTune("MF");
  }
}
