#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/speaker_synth.h"
#include "platform/virtual_time.h"

// The speaker as pieces of samples for an audio clock that plays each piece
// from a frame it is told (the page's Web Audio), at that clock's own rate.
// What the game queues is made at once, as far as it is settled: the game
// queues behind its last entry and never before the time it has reached, so
// the samples up to the later of the two never change; and no further than
// kAhead past the game's clock. A sound out of silence plays kLead after the
// audio clock's frame of that moment; what follows plays on from it frame
// for frame, so the wave runs on across pieces unbroken. The pieces fall in
// step with the audio clock again only in silence, or when one would start
// before the audio clock.
class ScheduledSpeaker {
 public:
  static constexpr double kLead = 0.010;     // seconds ahead of the audio clock
  static constexpr double kLeast = 0.004;    // in silence, out of step when nearer than this
  static constexpr double kDrift = 0.100;    // or this much further ahead than planned
  static constexpr VirtualTime kAhead = kSecond * 3 / 100;  // made past the game's clock

  explicit ScheduledSpeaker(int rate);

  int rate() const { return synth_.sampleRate(); }
  void queued(const SoundEntry& entry);
  // Whether anything may sound from what is made next on (the audio clock is
  // wanted only then).
  bool audible() const;
  // The game has reached `reached`; `audioFrame` is the audio clock's frame
  // now, nothing while it does not run. True when there is a piece to play:
  // samples() from frame() on.
  bool make(VirtualTime reached, std::optional<int64_t> audioFrame);
  int64_t frame() const { return frame_; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  void skipTo(int64_t sample);

  SpeakerSynth synth_;
  const int64_t lead_, least_, latest_;  // in frames
  int64_t queuedEnd_ = 0;  // engine tick at which the last queued entry ends
  int64_t next_ = 0;       // the next sample to make
  int64_t offset_ = 0;     // the audio frame of sample 0
  bool inStep_ = false;
  int64_t frame_ = 0;
  std::vector<float> samples_;
};
