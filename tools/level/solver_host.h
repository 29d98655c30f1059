#pragma once

#include "platform/game_error.h"
#include "platform/host.h"

// Thrown when a frame would wait past the solver's deadline: a frame that
// runs that long waits for a key that nobody gave (a save screen).
struct FrameOverrun {};

// The machine's world while the solver plays: no window, no audio, time runs
// as fast as the program goes. Up to the game loop the run ends at a time
// limit, as a headless run does; then each frame has a deadline the solver
// sets.
class SolverHost : public Host {
 public:
  explicit SolverHost(VirtualTime limit) : deadline_(limit) {}
  void setFrameDeadline(VirtualTime deadline) {
    deadline_ = deadline;
    inFrames_ = true;
  }

  void attach(Machine&) override {}
  VirtualTime advance(VirtualTime, VirtualTime target) override {
    if (target <= deadline_) return target;
    if (inFrames_) throw FrameOverrun{};
    throw ProgramExit{exit_status::kTimeLimit};
  }
  // As the headless host: the set-up program is never started.
  bool runProgram(const std::string&, const std::vector<std::string>&) override { return true; }

 private:
  VirtualTime deadline_;
  bool inFrames_ = false;
};
