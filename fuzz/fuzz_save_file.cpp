#include "fuzz_harness.h"
#include "saves/save_file.h"
#include "saves/slot_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("MIRDU.SAV", data, size, [](Program& p) {
    const SlotNames names = readSlotNames(p.machine.files);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (isEmptySlot(names[slot - 1])) continue;
      isLoadableSave(readSlot(p.machine.files, slot));
    }
  });
  return 0;
}
