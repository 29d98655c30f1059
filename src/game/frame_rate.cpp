/*
 * Counts calls while the rate is shown and, on the 32nd, divides 32 by the seconds since
 * countStart, prints the result and starts both count and clock anew.
 */
#include "game/frame_rate.h"

void showFrameRate(GameSession& session) {
  GameLoopState& loop = session.loop;
  if (!loop.frameRateShown) return;
  if (++loop.frameCount < 32) return;
  const Single elapsed = session.machine.secondsSinceMidnight() - loop.countStart;
  // A clock that went back (midnight) or stood still shows 0.
  const Single rate = elapsed > 0 ? 32 / elapsed : 0;
  Display& display = session.display;
  display.moveTextCursor(1, 1);
  display.printText("FPS:");
  display.printNumberFormatted("###", rate);
  loop.frameCount = 0;
  loop.countStart = session.machine.secondsSinceMidnight();
}
