/*
 * Checks the file against its own header before the first write, so a file that is too short
 * leaves the frame buffer as it was.
 */
#include "assets/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/machine.h"

namespace {
constexpr size_t kHeaderBytes = 7;
constexpr size_t kLengthField = 5;
}  // namespace

void loadPicture(Machine& machine, std::string_view name, int startOffset) {
  const std::vector<uint8_t> file = machine.files.readAll(name);
  if (file.size() < kHeaderBytes) raiseError(error::kInputPastEnd);
  // Low byte first: 0x00 then 0xFA gives 0xFA00, or 64000.
  const size_t length = file[kLengthField] | (size_t{file[kLengthField + 1]} << 8);
  if (file.size() < kHeaderBytes + length) raiseError(error::kInputPastEnd);

  auto& screen = machine.display.frameBuffer();
  const long screenBytes = static_cast<long>(screen.size());
  for (size_t i = 0; i < length; ++i) {
    const long at = startOffset + static_cast<long>(i);
    // With startOffset -2 the first two data bytes are dropped and the third lands at 0.
    if (at >= 0 && at < screenBytes) screen[static_cast<size_t>(at)] = file[kHeaderBytes + i];
  }
}
