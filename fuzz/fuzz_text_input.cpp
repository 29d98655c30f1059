/*
 * Reads the same bytes twice: as items until the end, then as 768 numbers, as many as a palette
 * takes.
 */
#include "fuzz_harness.h"
#include "platform/text_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    TextInput items(bytes);
    while (!items.atEnd()) items.readItem();
  } catch (const GameError&) {
  }
  try {
    TextInput numbers(bytes);
    for (int i = 0; i < 768; ++i) numbers.readNumber();
  } catch (const GameError&) {
  }
  return 0;
}
