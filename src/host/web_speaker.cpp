/*
 * Renders the speaker's samples up to the virtual time reached and schedules them on the page's
 * audio clock. Sample n plays at startOffset_ + n / rate, and next_ is the first sample not yet
 * handled.
 */
#include "host/web_speaker.h"

#include <cmath>

#include "host/web_page.h"

void WebSpeaker::queued(const SoundEntry& entry) {
  if (!synth_) return;
  synth_->addEntry(entry);
  if (entry.endTick() > queuedEnd_) queuedEnd_ = entry.endTick();
}

void WebSpeaker::reached(VirtualTime t) {
  const std::optional<double> audioNow = page::audioTime();
  if (!audioNow) return;
  if (!synth_) {
    synth_ = std::make_unique<SpeakerSynth>(page::audioRate());
    next_ = synth_->sampleAt(t);
    return;
  }
  const int64_t end = synth_->sampleAt(t);
  if (end <= next_) return;
  const double rate = synth_->sampleRate();
  if (synth_->tickOfSample(next_) >= queuedEnd_) {
    next_ = end;  // silence: nothing to play, and the next sound starts in step
    inStep_ = false;
    return;
  }
  const double wanted = *audioNow + kLead;
  // Within kDrift the offset stays, so blocks join without a gap; beyond it, or after silence,
  // next_ is set to play kLead after the audio clock.
  if (!inStep_ || std::fabs(startOffset_ + next_ / rate - wanted) > kDrift) {
    startOffset_ = wanted - next_ / rate;
    inStep_ = true;
  }
  samples_.resize(static_cast<size_t>(end - next_));
  synth_->render(next_, samples_.data(), static_cast<int>(samples_.size()));
  page::play(samples_, synth_->sampleRate(), startOffset_ + next_ / rate);
  next_ = end;
}
