/*
 * Renders queued sounds into consecutive pieces and places them on the audio clock. next_ counts
 * samples made on the game's clock, and offset_ turns such a count into an audio frame.
 */
#include "host/common/scheduled_speaker.h"

#include <algorithm>
#include <cmath>

namespace {
int64_t frames(double seconds, int rate) { return std::llround(seconds * rate); }
}  // namespace

// latest_ reads synth_ and lead_, so both must stay declared before it.
ScheduledSpeaker::ScheduledSpeaker(int rate)
    : synth_(rate), lead_(frames(kLead, rate)), least_(frames(kLeast, rate)),
      latest_(lead_ + synth_.sampleAt(kAhead) + frames(kDrift, rate)) {}

void ScheduledSpeaker::queued(const SoundEntry& entry) {
  synth_.addEntry(entry);
  queuedEnd_ = std::max(queuedEnd_, entry.endTick());
}

bool ScheduledSpeaker::audible() const {
  return synth_.tickOfSample(next_) < queuedEnd_ || !synth_.quiet();
}

bool ScheduledSpeaker::make(VirtualTime reached, std::optional<int64_t> audioFrame) {
  const int64_t now = synth_.sampleAt(reached);
  if (!audioFrame || !audible()) {
    // Nothing to hear: entries that end meanwhile are forgotten, and the
    // next sound starts in step with the audio clock.
    skipTo(now);
    inStep_ = false;
    return false;
  }
  if (!inStep_) skipTo(now);  // a sound out of silence starts from the game's clock
  // Samples up to the later of the game's time and the queue's end are final; the next line caps
  // them at kAhead.
  const int64_t settled = std::max(now, synth_.firstSampleOf(queuedEnd_));
  const int64_t end = std::min(settled, synth_.sampleAt(reached + kAhead));
  if (end <= next_) return false;
  const int64_t at = offset_ + next_;
  const bool outOfStep = at < *audioFrame + least_ || at > *audioFrame + latest_;
  if (!inStep_ || at < *audioFrame || (outOfStep && synth_.quiet())) {
    // With audio frame 10000, lead_ 480 and next_ 3000, offset_ becomes 7480 and the piece starts
    // at frame 10480.
    offset_ = *audioFrame + lead_ - next_;
    inStep_ = true;
  }
  samples_.resize(static_cast<size_t>(end - next_));
  synth_.render(next_, samples_.data(), static_cast<int>(samples_.size()));
  frame_ = offset_ + next_;
  next_ = end;
  return true;
}

void ScheduledSpeaker::skipTo(int64_t sample) {
  if (sample <= next_) return;
  float skipped = 0;
  // Renders just the last skipped sample and discards it, to bring the synth up to the new
  // position.
  synth_.render(sample - 1, &skipped, 1);
  next_ = sample;
}
