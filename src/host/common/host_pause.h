#pragma once

// Why a host holds the game's clock still. The clock runs when no reason
// holds; each reason is set and cleared on its own.
class HostPause {
 public:
  enum class Reason : unsigned {
    Away = 1,    // the window is minimized, hidden or has lost the focus it had
    Player = 2,  // the player pressed Pause (or the gamepad's Back)
  };

  void set(Reason reason, bool holds) {
    const unsigned bit = static_cast<unsigned>(reason);
    reasons_ = holds ? reasons_ | bit : reasons_ & ~bit;
  }
  bool holds(Reason reason) const { return (reasons_ & static_cast<unsigned>(reason)) != 0; }
  bool paused() const { return reasons_ != 0; }

 private:
  unsigned reasons_ = 0;
};
