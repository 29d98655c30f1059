/*
 * Feeds the game's tones to the page's audio: the first tone creates the speaker at the page's
 * rate, and from then on queued() and reached() both end in play().
 */
#include "host/web/web_speaker.h"

#include <algorithm>
#include <cmath>

#include "host/web/web_page.h"

void WebSpeaker::queued(const SoundEntry& entry, VirtualTime now) {
  if (entry.hz == 0 && !speaker_) return;  // silence it is already
  if (!speaker_) {
    const int rate = page::startAudio();
    if (rate <= 0) return;  // the browser has no Web Audio
    speaker_.emplace(rate);
  }
  speaker_->queued(entry);
  if (entry.hz != 0) {
    soundUntil_ = std::max(soundUntil_, soundTickStart(entry.endTick()));
    resting_ = false;
  }
  play(now);
}

void WebSpeaker::reached(VirtualTime t) {
  if (!speaker_) return;
  // resting_ makes this one call per silence, until the next tone clears it.
  if (!resting_ && t > soundUntil_ + kRest) {
    page::restAudio();
    resting_ = true;
  }
  play(t);
}

void WebSpeaker::play(VirtualTime t) {
  std::optional<int64_t> frame;
  // Asking for the audio time wakes a resting context, so it is asked only while audible.
  if (speaker_->audible()) {
    if (const std::optional<double> time = page::audioTime()) {
      frame = std::llround(*time * speaker_->rate());
    }
  }
  if (speaker_->make(t, frame)) page::play(speaker_->samples(), speaker_->rate(), speaker_->frame());
}
