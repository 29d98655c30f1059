// A play script as the game takes it from its file: the bounded read (size,
// byte-order mark) and the parser behind it.
#include <stdexcept>

#include "fuzz_harness.h"
#include "platform/play_script.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzFile("run.play", data, size, [](Program& p) {
    const SmallFileRead read = readTextFile(p.machine.files.dir() / "run.play");
    if (read.status != SmallFileRead::Status::Read) return;
    try {
      parsePlayScript(read.bytes, p.machine.files.dir());
    } catch (const std::runtime_error&) {
    }
  });
  return 0;
}
