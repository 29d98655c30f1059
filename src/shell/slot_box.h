#pragma once

#include <functional>
#include <string_view>

#include "platform/display.h"
#include "formats/save_file.h"

struct Program;

// The box that the save and load screens share: zoomed open in the middle of
// whatever is on the screen, the nine slot names and "Cancel", a glowing
// highlight moved with the up and down arrows, zoomed shut again.
class SlotBox {
 public:
  enum class Outcome { Choosing, Cancelled, SlotChosen };
  static constexpr int kCancelLine = 11;  // the value 10 is never kept

  explicit SlotBox(Program& program);

  // Captures the backdrop, reads the slot names, zooms open and writes the
  // list; fades in `paletteFile` when given; then the opening tones.
  void open(std::string_view title, std::string_view paletteFile = {});

  // Moves the highlight until the player cancels or `enterSlot` accepts the
  // highlighted slot (it is called on Enter with the slot number).
  Outcome choose(const std::function<bool(int slot)>& enterSlot);

  // Puts the screen back under a shrinking box.
  void zoomShut();

  // The colour cycle of a slot line, one step.
  void advanceSlotGlow();
  int glowColour() const { return glowColour_; }
  int glowStartColour() const { return glowStartColour_; }
  int restColour() const { return restColour_; }

  SlotNames& names() { return names_; }
  static int slotRow(int line) { return line + 8; }

  Program& program;
  Display& display;

 private:
  void zoomOpen();
  void writeList(std::string_view title);
  void advanceGlow();
  void moveHighlight(int direction);
  int boxStepSince(double t0) const;

  BlockStore backdrop_{6001, 4};
  SlotNames names_;
  int slotChoice_ = 1;
  int glowColour_ = 50;
  int glowStep_ = -1;
  int restColour_ = 50;
  int glowStartColour_ = 51;
  int boxStep_ = 0;
};
