#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"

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
  bool showsScreen() const override { return showScreen; }
  void textPrinted(std::string_view text, int colour, bool lineBreak) override {
    if (onText) onText(text, colour, lineBreak);
  }
  void soundQueued(const SoundEntry& entry) override {
    if (onSound) onSound(entry);
  }

  struct Started {
    std::string path;
    std::vector<std::string> args;
  };
  std::vector<Started> started;
  bool startSucceeds = false;
  bool showScreen = false;  // keep the blanking frames, as a window does
  std::function<void(std::string_view, int, bool)> onText;
  std::function<void(const SoundEntry&)> onSound;
};

// A machine on a TestHost, its game directory the system's temporary directory
// unless given.
struct TestMachine {
  explicit TestMachine(std::filesystem::path dir = std::filesystem::temp_directory_path())
      : machine(host, std::move(dir)) {}
  TestHost host;
  Machine machine;
};
