/*
 * Replays the held key events into the machine in the order they were added, then empties the
 * list.
 */
#include "host/common/pending_keys.h"

#include "platform/machine.h"

void PendingKeys::deliver(Machine& machine) {
  for (const PendingKey& k : keys_) {
    if (k.press) {
      machine.pressKey(k.key);
    } else {
      machine.releaseKey(k.key);
    }
  }
  keys_.clear();
}
