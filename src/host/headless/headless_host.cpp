/*
 * Moves virtual time on without waiting, stopping at the limit first, and saves shots through the
 * screenshot writer.
 */
#include "host/headless/headless_host.h"

#include "formats/png/screenshot.h"
#include "host/common/time_limit.h"

VirtualTime HeadlessHost::advance(VirtualTime now, VirtualTime target) {
  return advanceWithin(now, target, limit_);
}

std::string HeadlessHost::writeShot(const Display& display, const std::filesystem::path& file) {
  return writeScreenshot(display, file);
}
