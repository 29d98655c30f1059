#pragma once

#include <optional>

#include "host/common/scheduled_speaker.h"
#include "platform/sound_queue.h"
#include "platform/virtual_time.h"

// The speaker through the page's Web Audio, at the audio context's own rate
// (see ScheduledSpeaker). The page makes no audio context before the first
// tone, and lets it rest after a second without one. Silent until the page
// may sound (after the player's first key or click): what would have played
// until then is skipped.
class WebSpeaker {
 public:
  static constexpr VirtualTime kRest = kSecond;

  // An entry queued when the game has reached `now`.
  void queued(const SoundEntry& entry, VirtualTime now);
  // Virtual time has reached `t`.
  void reached(VirtualTime t);
  // Whether a tone sounds at `t`.
  bool sounding(VirtualTime t) const { return t < soundUntil_; }

 private:
  void play(VirtualTime t);

  std::optional<ScheduledSpeaker> speaker_;  // from the first tone on
  VirtualTime soundUntil_ = 0;               // the end of the last tone queued
  bool resting_ = false;
};
