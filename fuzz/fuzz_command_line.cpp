// The game's command line: the input's bytes split at NUL into arguments.
#include <string>

#include "app/command_line.h"
#include "fuzz_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string message;
  parseCommandLine(argumentsOf(data, size), message);
  usageText();
  return 0;
}
