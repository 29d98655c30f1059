/*
 * Draws the input as a vector string, after the display has been put into graphics mode.
 */
#include "fuzz_harness.h"
#include "platform/vector_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("unused", nullptr, 0, [&](Program& p) {
    p.machine.display.enterGraphicsMode();
    drawVectorString(p.machine.display, std::string_view(reinterpret_cast<const char*>(data), size));
  });
  return 0;
}
