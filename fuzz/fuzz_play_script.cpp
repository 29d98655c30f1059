/*
 * Parses the input as a play script, taking a std::runtime_error as a normal refusal.
 */
#include <stdexcept>

#include "fuzz_harness.h"
#include "platform/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    parsePlayScript(std::string(reinterpret_cast<const char*>(data), size), ".");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
