#include "host/common/display_pacer.h"

#include <algorithm>

namespace {
// a / b rounded up, for any sign of a (b > 0).
VirtualTime ceilDiv(VirtualTime a, VirtualTime b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }
}  // namespace

DisplayPacer::DisplayPacer(VirtualTime period)
    : period_(std::max(period, kSecond / 1000)), lead_(std::min(2 * kMinLead, period_ / 2)) {}

void DisplayPacer::finished(VirtualTime at) {
  finishedAt_ = at;
  waiting_ = true;
}

VirtualTime DisplayPacer::refreshFor(VirtualTime from) const {
  // Half a refresh after the last one: the last may have been measured late.
  const VirtualTime earliest = std::max(from + lead_, lastRefresh_ + period_ / 2 + 1);
  return phase_ + ceilDiv(earliest - phase_, period_) * period_;
}

VirtualTime DisplayPacer::due() const { return waiting_ ? refreshFor(finishedAt_) - lead_ : kNever; }

void DisplayPacer::presented(VirtualTime begin, VirtualTime drawn, VirtualTime end) {
  const VirtualTime aimed = refreshFor(finishedAt_);
  waiting_ = false;
  // Long after the last present the phase may have drifted.
  const bool inStep = aimed - lastRefresh_ <= 2 * period_ + period_ / 2;
  const bool missed = end > aimed + period_ / 2;
  if (missed && inStep && begin <= aimed - lead_ + kLeadStep) {
    missedLead_ = std::max(missedLead_, lead_);
    lead_ += kLeadStep;
  } else {
    lead_ = std::max({kMinLead, drawn - begin + kLeadMargin, missedLead_ + kLeadStep, lead_ - kLeadStep / 16});
  }
  lead_ = std::min(lead_, period_ / 2);
  if (end - drawn >= kRefreshWait) {
    phase_ = end;
    lastRefresh_ = end;
  } else {
    // Back within half a refresh of the one aimed at, it went to that one.
    lastRefresh_ = !missed ? aimed : phase_ + ceilDiv(end - phase_, period_) * period_;
  }
}
