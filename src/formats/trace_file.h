#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/trace.h"

// A trace written into a file through the atomic write: the file named is as
// it was until the trace ends whole (see AtomicFile). Nothing, with `failure`,
// when the trace cannot go there.
std::unique_ptr<TraceOutput> openTraceFile(const std::filesystem::path& file, std::string& failure);
