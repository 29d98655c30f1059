/*
 * Lets the player pick a slot in a SlotBox and copies the saved game out only once it has passed
 * the checks. A refused slot sounds a tone and leaves the box open.
 */
#include "shell/load_screen.h"

#include <optional>

#include "assets/fades.h"
#include "formats/game_state.h"
#include "formats/save_file.h"
#include "shell/slot_box.h"
#include "shell/menu_tones.h"
#include "formats/slot_check.h"
#include "game/program.h"

Single showLoadScreen(Program& program, GameState& state) {
  SlotBox box(program);
  box.open("LOAD GAME", "blocks.pal");
  std::optional<SavedGame> chosen;
  const SlotBox::Outcome outcome = box.choose([&](int slot) {
    // Empty, never written or damaged slots are refused alike.
    if (!isEmptySlot(box.names()[static_cast<size_t>(slot - 1)])) {
      SavedGame saved = readSlot(program.machine.files, slot);
      if (isLoadableSave(saved)) {
        chosen = std::move(saved);
        acceptTones(box.program);
        return true;
      }
    }
    playTones(box.program, {100, 40, 50}, 0.2f);
    return false;
  });
  if (outcome == SlotBox::Outcome::SlotChosen) {
    // Only here are the caller's values overwritten. The box is not zoomed shut on this path; the
    // main loop fades the whole screen out next.
    state = chosen->state;
    program.levelFileName = chosen->levelFileName;
    return 1;
  }
  fadeInFromFile(program.machine, "menu.pal", 1);
  box.zoomShut();
  return 0;
}
