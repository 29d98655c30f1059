#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/trace_file.h"

// A trace into `file` for Trace::open (nothing, and a failed expectation, when
// it cannot go there).
inline std::unique_ptr<TraceOutput> traceInto(const std::filesystem::path& file) {
  std::string failure;
  std::unique_ptr<TraceOutput> output = openTraceFile(file, failure);
  EXPECT_EQ(failure, "");
  return output;
}
