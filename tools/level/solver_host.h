#pragma once

#include "platform/host.h"

// Thrown when the program would wait past the solver's deadline: a frame that
// runs that long waits for a key that nobody gave (a save screen).
struct FrameOverrun {};

// The machine's world while the solver plays: no window, no audio, time runs
// as fast as the program goes, up to a deadline the solver sets.
class SolverHost : public Host {
 public:
  void setDeadline(VirtualTime deadline) { deadline_ = deadline; }

  void attach(Machine&) override {}
  VirtualTime advance(VirtualTime, VirtualTime target) override {
    if (target > deadline_) throw FrameOverrun{};
    return target;
  }
  // As the headless host: the set-up program is never started.
  bool runProgram(const std::string&, const std::vector<std::string>&) override { return true; }

 private:
  VirtualTime deadline_ = 0;
};
