#pragma once

#include <limits>

#include "platform/virtual_time.h"

// When a window that shows its pictures on the display's refresh hands the
// next picture over: at most once a refresh, only when the game has finished
// a frame since the last, and `lead()` before the refresh, so that the
// picture handed over is the newest finished one and a present that waits
// for the refresh waits little. Times are the wall clock's.
//
// A present that waits for the display returns at a refresh, which sets the
// phase of the refreshes to come; one that returns at once leaves the phase
// running on at the display's rate. A present begun on time, in step with the
// refreshes, that still returns a refresh late missed its refresh: the lead
// widens (up to half a refresh). Presents on time narrow it again a little,
// never to a lead that missed.
class DisplayPacer {
 public:
  static constexpr VirtualTime kNever = std::numeric_limits<VirtualTime>::max();
  static constexpr VirtualTime kMinLead = kSecond / 500;       // 2 ms
  static constexpr VirtualTime kStartLead = kSecond / 250;     // 4 ms
  static constexpr VirtualTime kLeadStep = kSecond / 1000;     // widened by 1 ms a miss
  static constexpr VirtualTime kWaited = kSecond / 2000;       // a present this long waited

  // `period`: the display's refresh period (at least a millisecond).
  explicit DisplayPacer(VirtualTime period);

  // The game finished a frame at `at` (no earlier than the last).
  void finished(VirtualTime at);
  // When to present; kNever while no frame was finished since the last present.
  VirtualTime due() const;
  // A present of the newest frame began at `begin` and returned at `end`.
  void presented(VirtualTime begin, VirtualTime end);

  VirtualTime lead() const { return lead_; }
  VirtualTime period() const { return period_; }

 private:
  // The first refresh after `after` at least a lead after `from`.
  VirtualTime refreshFor(VirtualTime from) const;

  VirtualTime period_;
  VirtualTime lead_ = kStartLead;
  VirtualTime missedLead_ = 0;          // the widest lead that missed
  VirtualTime phase_ = 0;              // a refresh of the display
  VirtualTime lastRefresh_ = -kSecond;  // the refresh the last present went to
  VirtualTime finishedAt_ = 0;
  bool waiting_ = false;  // a finished frame not yet presented
};
