/*
 * Loads the input as a picture twice, at offset 0 and then one byte further on.
 */
#include "assets/picture_file.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("FUZZ.PIC", data, size, [](Program& p) {
    p.machine.display.enterGraphicsMode();
    loadPicture(p.machine, "fuzz.pic", 0);
    loadPicture(p.machine, "fuzz.pic", 1);
  });
  return 0;
}
