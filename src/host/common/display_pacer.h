#pragma once

#include <limits>

#include "platform/virtual_time.h"

// When a window that shows its pictures on the display's refresh hands the
// next picture over: at most once a refresh, only when the game has finished
// a frame since the last, and `lead()` before the refresh, so that the
// picture handed over is the newest finished one and a present that waits
// for the refresh waits little. Times are the wall clock's.
//
// The lead is the time the last presents took to draw and a margin; a
// present begun on time that still missed its refresh (it came back more
// than half a refresh late) widens it, and it never narrows again to a lead
// that missed. The refreshes run on at the display's rate from a phase that a
// present sets when it waited for its refresh well past its drawing: it came
// back at a refresh. One that did not wait goes to the next refresh.
class DisplayPacer {
 public:
  static constexpr VirtualTime kNever = std::numeric_limits<VirtualTime>::max();
  static constexpr VirtualTime kMinLead = kSecond / 500;       // 2 ms
  static constexpr VirtualTime kLeadMargin = kSecond / 1000;   // beyond the drawing
  static constexpr VirtualTime kLeadStep = kSecond / 1000;     // widened by 1 ms a miss
  static constexpr VirtualTime kRefreshWait = kSecond / 500;   // a present this long after its drawing waited

  // `period`: the display's refresh period (at least a millisecond).
  explicit DisplayPacer(VirtualTime period);

  // The game finished a frame at `at` (no earlier than the last).
  void finished(VirtualTime at);
  // When to present; kNever while no frame was finished since the last present.
  VirtualTime due() const;
  // A present of the newest frame began at `begin`, was drawn at `drawn` and
  // returned at `end`.
  void presented(VirtualTime begin, VirtualTime drawn, VirtualTime end);

  VirtualTime lead() const { return lead_; }
  VirtualTime period() const { return period_; }

 private:
  // The first refresh after the last present's at least a lead after `from`.
  VirtualTime refreshFor(VirtualTime from) const;

  VirtualTime period_;
  VirtualTime lead_;
  VirtualTime missedLead_ = 0;          // the widest lead that missed
  VirtualTime phase_ = 0;               // a refresh of the display
  VirtualTime lastRefresh_ = -kSecond;  // the refresh the last present went to
  VirtualTime finishedAt_ = 0;
  bool waiting_ = false;  // a finished frame not yet presented
};
