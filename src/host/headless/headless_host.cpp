#include "host/headless/headless_host.h"

#include "platform/game_error.h"

// Time runs up to the limit; the run ends when it would go beyond.
VirtualTime HeadlessHost::advance(VirtualTime now, VirtualTime target) {
  if (now >= limit_) throw ProgramExit{exit_status::kTimeLimit};
  return target < limit_ ? target : limit_;
}
