/*
 * Fades the current picture out, switches to text mode and prints the closing lines from top to
 * bottom, then ends the program with status 0. Each colour set holds for the lines printed after
 * it, until the next change.
 */
#include "shell/credits.h"

#include "assets/fades.h"
#include "game/program.h"

namespace {
constexpr const char* kMakersLine = "Kelvastro Games 2025-2026";
constexpr const char* kMakers[] = {"Tamsin Reyvold", "Oskar Lindqvee", "Marit Fenholm",
                                   "Jonah Krelling"};
}  // namespace

void showCredits(Program& program) {
  Machine& machine = program.machine;
  Display& display = machine.display;
  fadeScreen(machine, -1);
  display.enterTextMode();
  display.printLine("!!! THANX FOR PLAYING Frostopia 2 !!!");
  display.printLine("");
  display.setTextColour(12);
  display.printLine(kMakersLine);
  display.setTextColour(7);
  display.printLine("********************************");
  display.setTextColour(14);
  display.printLine("");
  for (const char* maker : kMakers) display.printLine(maker);
  display.printLine("");
  display.setTextColour(29);
  display.printLine("Read OTHERS.TXT for more info about other Kelvastro games!!!");
  display.printLine("");
  display.printLine("");
  display.setTextColour(7);  // the shell goes on below, in colour 7
  // Control must not come back from here: showCredits is declared [[noreturn]] and has nothing
  // after this call.
  machine.exitProgram(0);
}
