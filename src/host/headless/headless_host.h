#pragma once

#include <memory>

#include "platform/host.h"

// No window, no audio: virtual time runs as fast as the program goes, input
// comes only from the play script, and the run ends at a time limit.
class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(VirtualTime limit) : limit_(limit) {}

  void attach(Machine&) override {}
  VirtualTime advance(VirtualTime now, VirtualTime target) override;
  // Starts nothing: the set-up program would wait for an answer nobody gives,
  // so it is as if it ran and wrote nothing.
  bool runProgram(const std::string&, const std::vector<std::string>&) override { return true; }
  // A shot is a PNG file.
  std::string writeShot(const Display& display, const std::filesystem::path& file) override;

 private:
  VirtualTime limit_;
};

inline std::unique_ptr<Host> makeHeadlessHost(VirtualTime limit) {
  return std::make_unique<HeadlessHost>(limit);
}
