#pragma once

#include "platform/game_error.h"
#include "platform/virtual_time.h"

// Virtual time as fast as it goes, up to a limit: the time reached from `now`
// towards `target`. The run ends (exit status 3) when it would go beyond.
inline VirtualTime advanceWithin(VirtualTime now, VirtualTime target, VirtualTime limit) {
  if (now >= limit) throw ProgramExit{exit_status::kTimeLimit};
  return target < limit ? target : limit;
}
