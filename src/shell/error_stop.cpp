/*
 * Records the error number, shows it in text mode and ends the program after a key.
 */
#include "shell/error_stop.h"

#include "platform/game_error.h"
#include "game/program.h"

void errorStop(Program& program, int number) {
  Machine& machine = program.machine;
  machine.trace.error(number);
  // Uses up keys typed earlier, up to 100, so they do not dismiss the message.
  for (int i = 0; i < 100; ++i) machine.pollKey();
  machine.display.enterTextMode();
  machine.display.printText("Program crashed to error");
  machine.display.printNumber(number);
  machine.display.printLine("Press any key to continue ...");
  while (machine.pollKey().empty()) {
  }
  machine.exitProgram(exit_status::kErrorStop);
}
