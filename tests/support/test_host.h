#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

// A host for unit tests: time moves at once to where the machine asks, and no
// outside program can be started. Records what it was asked to start.
class TestHost : public Host {
 public:
  void attach(Machine& /*machine*/) override {}
  VirtualTime advance(VirtualTime /*now*/, VirtualTime target) override { return target; }
  bool runProgram(const std::string& path, const std::vector<std::string>& args) override {
    started.push_back({path, args});
    return startSucceeds;
  }

  struct Started {
    std::string path;
    std::vector<std::string> args;
  };
  std::vector<Started> started;
  bool startSucceeds = false;
};
