#pragma once

#include <cstdint>
#include <vector>

#include "host/common/speaker_synth.h"
#include "platform/virtual_time.h"

// The speaker through the page's Web Audio. As virtual time moves on, the
// samples up to it are made and handed to the page to play a little ahead
// of its audio clock; between sounds, and whenever they drift too far from
// that clock, they fall in step with it again. Silent until the page may
// sound (after the player's first key or click): what would have played
// until then is skipped.
class WebSpeaker {
 public:
  static constexpr double kLead = 0.1;   // seconds ahead of the audio clock
  static constexpr double kDrift = 0.1;  // while sounding, in step within this
  static constexpr int kRate = 48000;    // the page's audio resamples it to its own

  void queued(const SoundEntry& entry);
  // Virtual time has reached `t`.
  void reached(VirtualTime t);

 private:
  SpeakerSynth synth_{kRate};
  int64_t queuedEnd_ = 0;   // engine tick at which the last queued entry ends
  int64_t next_ = 0;        // the next sample to make
  double startOffset_ = 0;  // audio time of sample 0
  bool inStep_ = false;
  std::vector<float> samples_;
};
