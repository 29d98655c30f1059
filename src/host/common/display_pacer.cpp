#include "host/common/display_pacer.h"

#include <algorithm>

namespace {
// a / b rounded up, for any sign of a (b > 0).
VirtualTime ceilDiv(VirtualTime a, VirtualTime b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }
}  // namespace

DisplayPacer::DisplayPacer(VirtualTime period) : period_(std::max(period, kSecond / 1000)) {}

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

void DisplayPacer::presented(VirtualTime begin, VirtualTime end) {
  const VirtualTime aimed = refreshFor(finishedAt_);
  waiting_ = false;
  if (end - begin < kWaited) {
    // Queued without waiting: it goes to the first refresh after it.
    lastRefresh_ = std::max(aimed, phase_ + ceilDiv(end - phase_, period_) * period_);
    return;
  }
  const bool missed = end > aimed + period_ / 2;
  // Long after the last present the phase may have drifted.
  const bool inStep = aimed - lastRefresh_ <= 2 * period_ + period_ / 2;
  if (missed && inStep && begin <= aimed - lead_ + kLeadStep) {
    missedLead_ = std::max(missedLead_, lead_);
    lead_ = std::min(lead_ + kLeadStep, period_ / 2);
  } else if (!missed) {
    lead_ = std::max({kMinLead, missedLead_ + kLeadStep, lead_ - kLeadStep / 16});
    lead_ = std::min(lead_, period_ / 2);
  }
  phase_ = end;
  lastRefresh_ = end;
}
