#include "host/web/web_speaker.h"

#include <cmath>

#include "host/web/web_page.h"

void WebSpeaker::queued(const SoundEntry& entry) {
  synth_.addEntry(entry);
  if (entry.endTick() > queuedEnd_) queuedEnd_ = entry.endTick();
}

void WebSpeaker::reached(VirtualTime t) {
  const int64_t end = synth_.sampleAt(t);
  if (end <= next_) return;
  const std::optional<double> audioNow = page::audioTime();
  if (!audioNow || synth_.tickOfSample(next_) >= queuedEnd_) {
    // Nothing to hear: entries that end meanwhile are forgotten, and the
    // next sound starts in step with the audio clock.
    float skipped = 0;
    synth_.render(end - 1, &skipped, 1);
    next_ = end;
    inStep_ = false;
    return;
  }
  const double wanted = *audioNow + kLead;
  if (!inStep_ || std::fabs(startOffset_ + next_ / double{kRate} - wanted) > kDrift) {
    startOffset_ = wanted - next_ / double{kRate};
    inStep_ = true;
  }
  samples_.resize(static_cast<size_t>(end - next_));
  synth_.render(next_, samples_.data(), static_cast<int>(samples_.size()));
  page::play(samples_, kRate, startOffset_ + next_ / double{kRate});
  next_ = end;
}
