/*
 * Lets the player choose a slot, type a name for it and save the game there. The slot box calls
 * enterName when a slot is taken; the new name goes into the box's own list, from which
 * showSaveScreen reads it back for writing. Esc while typing returns to the slot list, not to the
 * game.
 */
#include "shell/save_screen.h"

#include <string>

#include "formats/game_state.h"
#include "formats/save_file.h"
#include "shell/slot_box.h"
#include "shell/menu_tones.h"
#include "game/program.h"

namespace {
constexpr size_t kMaxNameLength = 9;
constexpr int kNameColumn = 18;

void writeAt(Display& display, int row, int column, std::string_view text) {
  display.moveTextCursor(row, column);
  display.printLine(text);
}

// Lets the player type a name for slot k in its line. True when it was
// taken with Enter (the slot's name is then the new one), false on Esc.
bool enterName(SlotBox& box, int k) {
  Display& display = box.display;
  Machine& machine = box.program.machine;
  const int row = SlotBox::slotRow(k);
  // A reference into the box's list: it stays unchanged until Enter, which is why Esc can redraw
  // the old name from it.
  std::string& slotName = box.names()[static_cast<size_t>(k - 1)];

  playTones(box.program, {700}, 0.1f);
  playTones(box.program, {1000}, 0.2f);
  playTones(box.program, {1400}, 0.4f);
  display.setTextColour(box.glowStartColour());
  writeAt(display, row, 14, Display::numberText(k) + ":");
  writeAt(display, row, kNameColumn, std::string(kSlotNameLength, ' '));
  // The padding is removed so that typing and backspace work at the end of the visible name.
  std::string editName = isEmptySlot(slotName) ? std::string() : withoutTrailingSpaces(slotName);

  for (;;) {
    const std::string key = machine.pollTypedKey();
    if (!key.empty()) {
      const auto code = static_cast<unsigned char>(key[0]);
      if (code == 8) {
        if (!editName.empty()) {
          editName.pop_back();
          // The added blank wipes the removed character from the screen: after ABC the line is
          // written as AB and a space.
          writeAt(display, row, kNameColumn, editName + " ");
          playTones(box.program, {1000, 1500, 2000}, 0.05f);
        }
      } else if (code == 13) {
        slotName = paddedTo(editName, kSlotNameLength);
        display.setTextColour(box.glowStartColour());
        writeAt(display, row, kNameColumn, editName);
        acceptTones(box.program);
        return true;
      } else if (code == 27) {
        display.setTextColour(box.restColour());
        writeAt(display, row, kNameColumn, shownSlotName(slotName));
        playTones(box.program, {2500, 1000, 250}, 0.4f);
        // Returning false keeps SlotBox::choose running, so another slot can be picked.
        return false;
      } else if (code >= 32 && code <= 127 && editName.size() < kMaxNameLength) {
        editName += static_cast<char>(code);
        writeAt(display, row, kNameColumn, editName);
        playTones(box.program, {4000, 2000, 1000}, 0.05f);
      }
    }
    // Reached on each pass, with or without a key, so the name goes on glowing while the player
    // thinks.
    box.advanceSlotGlow();
    display.setTextColour(box.glowColour());
    writeAt(display, row, kNameColumn, editName);
    machine.sound.playTune("p50");
  }
}
}  // namespace

void showSaveScreen(Program& program, GameState& state) {
  SlotBox box(program);
  box.open("SAVE GAME");
  // The box reports only that a slot was taken, so the callback notes which one. It is read only
  // after SlotChosen, when it has been set.
  int chosen = 0;
  const SlotBox::Outcome outcome = box.choose([&](int slot) {
    chosen = slot;
    return enterName(box, slot);
  });
  if (outcome == SlotBox::Outcome::SlotChosen) {
    writeSlot(program.machine.files, chosen, box.names()[static_cast<size_t>(chosen - 1)], state,
              program.levelFileName);
  }
  box.zoomShut();
}
