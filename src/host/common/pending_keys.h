#pragma once

#include <vector>

#include "platform/keyboard.h"

class Machine;

// Key presses and releases a host took from the player, held until it hands
// them to the machine (stamped then with the machine's time).
class PendingKeys {
 public:
  void add(bool press, const Key& key) { keys_.push_back({press, key}); }
  bool empty() const { return keys_.empty(); }
  void deliver(Machine& machine);

 private:
  struct PendingKey {
    bool press;
    Key key;
  };
  std::vector<PendingKey> keys_;
};
