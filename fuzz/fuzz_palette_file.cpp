/*
 * Fades in at step 4, which takes 17 passes, from the input written as a palette file.
 */
#include "assets/fades.h"
#include "assets/palette_file.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("fuzz.pal", data, size, [](Program& p) {
    p.machine.display.enterGraphicsMode();
    fadeInFromFile(p.machine, "fuzz.pal", 4);
  });
  return 0;
}
