#include "fuzz_harness.h"
#include "formats/save_file.h"
#include "formats/slot_check.h"

// The load path: every slot name, every slot the load screen would try, and
// the first one it accepts played as the main menu would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("MIRDU.SAV", data, size, [](Program& p) {
    const SlotNames names = readSlotNames(p.machine.files);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (isEmptySlot(names[slot - 1])) continue;
      const SavedGame saved = readSlot(p.machine.files, slot);
      if (!isLoadableSave(saved)) continue;
      addGameFiles(p);
      p.levelFileName = saved.levelFileName;
      playBriefly(p, saved.state);
      return;
    }
  });
  return 0;
}
