#pragma once

#include "platform/virtual_time.h"

// A host that keeps virtual time behind a real clock does not make up a stall
// longer than this (a dragged window, a busy machine) by running fast
// afterwards.
inline constexpr VirtualTime kLongestLag = kSecond / 10;

// How far to move the real clock's origin on so that virtual time `step` is
// at most kLongestLag behind the real time `real`.
inline constexpr VirtualTime lagBeyondLimit(VirtualTime real, VirtualTime step) {
  return real - step > kLongestLag ? real - step - kLongestLag : 0;
}
