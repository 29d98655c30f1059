#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A command line from a fuzzer's input: its bytes split at NUL into arguments.
inline std::vector<std::string> argumentsOf(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  return args;
}
