/*
 * Collects trace text in memory and passes it to an AtomicFile in large pieces, with the commit at
 * the end.
 */
#include "formats/trace_file.h"

#include "formats/atomic_file.h"

namespace {
constexpr size_t kChunk = 1 << 16;  // written out a chunk at a time

class TraceFile : public TraceOutput {
 public:
  explicit TraceFile(const std::filesystem::path& file) : file_(file) {}
  const std::string& failure() const { return file_.failure(); }

  void write(std::string_view text) override {
    pending_ += text;
    // A text is not split, so the piece written may be longer than 65536 bytes.
    if (pending_.size() < kChunk) return;
    file_.write(pending_);
    pending_.clear();
  }
  std::string finish() override {
    // Up to 65535 bytes can still be waiting here and must go out before the commit.
    file_.write(pending_);
    pending_.clear();
    return file_.commit();
  }

 private:
  AtomicFile file_;
  std::string pending_;
};
}  // namespace

std::unique_ptr<TraceOutput> openTraceFile(const std::filesystem::path& file, std::string& failure) {
  auto trace = std::make_unique<TraceFile>(file);
  failure = trace->failure();
  if (!failure.empty()) return nullptr;
  return trace;
}
