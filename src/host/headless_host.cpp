/*
 * Jumps straight to the target time; one beyond the limit throws instead.
 */
#include "host/headless_host.h"

#include "platform/game_error.h"

VirtualTime HeadlessHost::advance(VirtualTime /*now*/, VirtualTime target) {
  if (target > limit_) throw ProgramExit{exit_status::kTimeLimit};
  return target;
}
