#include "shell/main_menu.h"

#include <array>
#include <string>

#include "assets/fades.h"
#include "assets/picture_file.h"
#include "platform/numeric.h"
#include "platform/vector_draw.h"
#include "game/program.h"

namespace {

constexpr std::array<double, 4> kItemY = {0, 85, 102, 130};  // by item, from 1
constexpr const char* kEnter = "\r";
constexpr int kGlideStrides = 8;  // nine steps, the last on the new item

// Where and how far the two penguins are turned.
struct Cursor {
  Single y;
  Single spinAngle;
  Single mirrorAngle;
};

Single mirrorOf(double spinAngle) {
  const double mirror = spinAngle + 180;
  return mirror > 360 ? mirror - 360 : mirror;
}

std::string wholeText(double value) { return std::to_string(floorToWhole(value, -32768, 32767)); }

// Both penguins, the right one 20 lower at the mirrored angle; positions and
// angles are taken by their integer parts.
void drawPenguins(Program& program, const Cursor& cursor, const std::string& figure) {
  Display& display = program.machine.display;
  drawVectorString(display, "BM20," + wholeText(cursor.y) + "TA" + wholeText(cursor.spinAngle) + figure);
  drawVectorString(display,
                   "BM300," + wholeText(cursor.y + 20) + "TA" + wholeText(cursor.mirrorAngle) + figure);
}

// Banner rows 170 to 195 between x 32 and 297 are smoothed towards the row
// below; colour 0 counts as 10 and a result of 10 becomes 0.
void softenBannerBand(Display& display) {
  auto level = [&](int x, int y) {
    const int colour = display.readPixel(x, y);
    return colour == 0 ? 10 : colour;
  };
  for (int y = 170; y <= 195; ++y) {
    int leftTop = 10, leftBottom = 10;
    for (int x = 32; x <= 297; ++x) {
      const int top = level(x, y), bottom = level(x, y + 1);
      int v = static_cast<int>(toWhole((5.0 * bottom + top + leftTop + leftBottom) / 8, 0, 255));
      if (v == 10) v = 0;
      display.setPixel(x, y, v);
      leftTop = top;
      leftBottom = bottom;
    }
  }
}

void showMenuPicture(Program& program) {
  Machine& machine = program.machine;
  Display& display = machine.display;
  loadPicture(machine, "MENU.PIC", 0);
  display.setTextColour(255);
  display.moveTextCursor(23, 1);
  display.printText("     * Frostopia 2 *  ");
  display.moveTextCursor(24, 1);
  display.printText("    Kelvastro Games 2025-2026");
  softenBannerBand(display);
  fadeInFromFile(machine, "menu.pal", 2);
}

// One glide step's pause: its tone, a silent pause below sound mode 3, none above.
void paceGlideStep(Program& program, double spinAngle) {
  SoundQueue& sound = program.machine.sound;
  if (program.soundMode < 3) {
    sound.playTone(0, 0.5);
  } else if (program.soundOn()) {
    sound.playTone(static_cast<int>(toWhole(spinAngle * 10, 0, 32767)), 0.5);
  }
}

// Moves the selection one item up (direction -1) or down (+1), gliding and
// spinning both penguins there. Returns the key read in the glide's last step.
std::string moveSelection(Program& program, Single& selection, Cursor& cursor, int direction) {
  Machine& machine = program.machine;
  if (program.soundOn()) machine.sound.playTune(direction < 0 ? "a50" : "b50");
  drawPenguins(program, cursor, program.menuPenguinErase);
  selection += direction;
  const double target = kItemY[toWhole(selection, 1, 3)];
  const Single stride = (target - cursor.y) / kGlideStrides;  // signed: the glide's step
  std::string key;
  for (Single y = cursor.y; direction < 0 ? y >= target : y <= target; y += stride) {
    key = machine.pollKey();
    cursor.spinAngle += 40.0 * direction;
    if (cursor.spinAngle < 0) cursor.spinAngle += 360;
    if (cursor.spinAngle > 360) cursor.spinAngle -= 360;
    cursor.mirrorAngle = mirrorOf(cursor.spinAngle);
    const Cursor step{y, cursor.spinAngle, cursor.mirrorAngle};
    drawPenguins(program, step, program.menuPenguinDraw);
    paceGlideStep(program, cursor.spinAngle);
    drawPenguins(program, step, program.menuPenguinErase);
  }
  cursor = Cursor{target, 0, 180};
  drawPenguins(program, cursor, program.menuPenguinDraw);
  return key;
}

// An extended key (a zero byte and its scan code) as its scan-code character.
std::string reducedKey(std::string key) { return key.size() == 2 ? key.substr(1) : key; }

}  // namespace

Single runMainMenu(Program& program, int showPicture, int selectionAtStart) {
  Machine& machine = program.machine;
  while (!machine.pollKey().empty()) {
  }
  Single selection = selectionAtStart;
  if (showPicture == 1) showMenuPicture(program);
  Cursor cursor{kItemY[toWhole(selection, 1, 3)], 0, 0};
  cursor.mirrorAngle = mirrorOf(cursor.spinAngle);
  drawPenguins(program, cursor, program.menuPenguinDraw);
  std::string key;
  while (key != kEnter) {
    key = reducedKey(machine.pollKey());
    if (key == "H" && selection > 1) key = moveSelection(program, selection, cursor, -1);
    if (key == "P" && selection < 3) key = moveSelection(program, selection, cursor, +1);
  }
  return selection;
}
