/*
 * Draws and runs the box of slots that the load and save screens share. open() must come first: it
 * keeps the picture behind the box, reads the names, zooms the box open and writes the list.
 * choose() then moves the highlight and hands a picked slot to the caller's function, staying open
 * until that accepts or the player cancels. zoomShut() needs the picture kept by open() to put the
 * screen back.
 */
#include "shell/slot_box.h"

#include <string>

#include "assets/fades.h"
#include "platform/numeric.h"
#include "shell/menu_tones.h"
#include "game/program.h"
#include "shell/text_recolour.h"

namespace {
constexpr int kLeft = 100, kTop = 40, kRight = 220, kBottom = 160;
constexpr int kFullStep = 60;
constexpr double kSecondsPerDay = 86400;
constexpr int kUp = 'H', kDown = 'P';
constexpr char kEnter = 13, kEscape = 27;
}  // namespace

SlotBox::SlotBox(Program& p) : program(p), display(p.machine.display) {}

int SlotBox::boxStepSince(double t0) const {
  const double elapsed = program.machine.secondsSince(t0);
  // 120 steps a second: after 0.25 s the step is 30, and kFullStep is reached after half a second.
  // Taking the step from the clock keeps the zoom's length independent of the frame rate.
  return static_cast<int>(toWhole(elapsed * 120, 0, kSecondsPerDay * 120));
}

void SlotBox::open(std::string_view title, std::string_view paletteFile) {
  // Must come before the zoom, which draws over this area.
  display.captureBlock(kLeft, kTop, kRight, kBottom, backdrop_, 0);
  names_ = readSlotNames(program.machine.files);
  zoomOpen();
  writeList(title);
  if (!paletteFile.empty()) fadeInFromFile(program.machine, paletteFile, 1);
  playTones(program, {1000, 2000, 4000, 8000}, 0.5f);
}

void SlotBox::zoomOpen() {
  const double t0 = program.machine.secondsSinceMidnight();
  boxStep_ = 0;
  do {
    program.machine.waitForFrame();
    const int s = boxStep_;
    // The black area is one pixel wider than the frame on each side. The largest step drawn is 59,
    // which fills exactly 100 to 220 by 40 to 160, the area captured by open().
    display.fillBox(159 - s, 99 - s, 161 + s, 101 + s, 0);
    display.drawBox(160 - s, 100 - s, 160 + s, 100 + s, 15);
    boxStep_ = boxStepSince(t0);
  } while (boxStep_ < kFullStep);
}

void SlotBox::writeList(std::string_view title) {
  display.fillBox(kLeft, kTop, kRight, kBottom, 0);
  display.drawBox(kLeft, kTop, kRight, kBottom, 15);
  display.setTextColour(10);
  display.moveTextCursor(7, 17);
  display.printLine(title);
  display.setTextColour(50);
  for (int k = 1; k <= kSlotCount; ++k) {
    display.moveTextCursor(slotRow(k), 14);
    display.printLine(Display::numberText(k) + ": " +
                      shownSlotName(names_[static_cast<size_t>(k - 1)]));
  }
  display.setTextColour(58);
  display.moveTextCursor(slotRow(kCancelLine), 18);
  display.printLine("Cancel");
}

void SlotBox::advanceSlotGlow() {
  // Starting from 48 upwards the colours run 49, 50, 49, 48, 51 and then 48 again. Stepping below
  // 48 wraps to 51, where the direction turns too.
  glowColour_ += glowStep_;
  if (glowColour_ > 51) glowColour_ = 48;
  if (glowColour_ < 48) glowColour_ = 51;
  if (glowColour_ == 50 || glowColour_ == 51) glowStep_ = -glowStep_;
}

void SlotBox::advanceGlow() {
  if (slotChoice_ != kCancelLine) {
    advanceSlotGlow();
    return;
  }
  glowColour_ += glowStep_;
  if (glowColour_ > 58) glowColour_ = 55;
  if (glowColour_ < 56) glowColour_ = 58;
  if (glowColour_ == 58 || glowColour_ == 55) glowStep_ = -glowStep_;
}

void SlotBox::moveHighlight(int direction) {
  const int old = slotChoice_;
  // The old line gets its resting colour first, since both slotChoice_ and restColour_ may change
  // below.
  recolourTextSpan(display, slotRow(slotChoice_), 15, 27, restColour_);
  if (direction < 0 && slotChoice_ > 1) --slotChoice_;
  if (direction > 0 && slotChoice_ != kCancelLine) ++slotChoice_;
  // No slot has the number 10. A step down that lands there goes on to Cancel, a step up goes on
  // to slot 9, and the resting and glow colours change with it.
  if (slotChoice_ == 10) {
    if (direction < 0) {
      slotChoice_ = 9;
      restColour_ = 50;
      glowStartColour_ = 51;
    } else {
      slotChoice_ = kCancelLine;
      restColour_ = 58;
      glowStartColour_ = 55;
    }
  }
  // The glow restarts because slots and Cancel use different colour ranges; a colour carried over
  // would belong to the other range.
  glowColour_ = glowStartColour_;
  glowStep_ = 1;
  recolourTextSpan(display, slotRow(slotChoice_), 15, 27, glowColour_);
  if (slotChoice_ != old) highlightMovedTones(program);
}

SlotBox::Outcome SlotBox::choose(const std::function<bool(int slot)>& enterSlot) {
  Outcome outcome = Outcome::Choosing;
  while (outcome == Outcome::Choosing) {
    program.machine.sound.playTune("mfp50");
    advanceGlow();
    recolourTextSpan(display, slotRow(slotChoice_), 15, 27, glowColour_);
    const std::string key = program.machine.pollKey();
    const int arrow = key.size() == 2 ? static_cast<unsigned char>(key[1]) : 0;
    if (arrow == kUp) {
      moveHighlight(-1);
    } else if (arrow == kDown) {
      moveHighlight(+1);
    } else if (key.size() == 1 && key[0] == kEnter) {
      if (slotChoice_ == kCancelLine) {
        cancelTones(program);
        outcome = Outcome::Cancelled;
      } else if (enterSlot(slotChoice_)) {
        outcome = Outcome::SlotChosen;
      }
    } else if (key.size() == 1 && key[0] == kEscape) {
      cancelTones(program);
      outcome = Outcome::Cancelled;
    }
  }
  return outcome;
}

void SlotBox::zoomShut() {
  const double t0 = program.machine.secondsSinceMidnight();
  do {
    program.machine.waitForFrame();
    const int s = boxStep_;
    // The box shrinks, so the whole picture is put back before each smaller box is drawn;
    // otherwise earlier frames would remain around it. At step 30 the black area covers 130 to 190
    // by 70 to 130.
    display.putBlock(kLeft, kTop, backdrop_, 0, PutAction::Copy);
    display.fillBox(kLeft + s, kTop + s, kRight - s, kBottom - s, 0);
    display.drawBox(kLeft + 1 + s, kTop + 1 + s, kRight - 1 - s, kBottom - 1 - s, 15);
    boxStep_ = boxStepSince(t0);
  } while (boxStep_ < kFullStep);
  // Removes the last small box, which the loop leaves on the screen.
  display.putBlock(kLeft, kTop, backdrop_, 0, PutAction::Copy);
}
