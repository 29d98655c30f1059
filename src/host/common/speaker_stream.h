#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound_queue.h"
#include "host/common/speaker_synth.h"
#include "platform/virtual_time.h"

// Where the game's clock stands, read against a steady clock of the host's
// (nanoseconds from any start). The game catches up with the wall clock at
// every refresh and falls behind it until the next, so the smallest gap seen
// lately between the two clocks is the gap of the game's clock itself.
class GameClockFollower {
 public:
  // The game's clock at `wall`, the game having reached `reached` by then.
  VirtualTime at(int64_t wall, VirtualTime reached);
  // Forgets the gaps seen (the game's clock stood still meanwhile).
  void reset() { count_ = 0; }

 private:
  static constexpr int64_t kWindow = kSecond / 10;
  struct Gap {
    int64_t wall;
    int64_t gap;
  };
  std::array<Gap, 64> gaps_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

// The speaker as samples for an audio device that asks for them block by
// block on its own clock. The stream plays the queue's entries a few
// milliseconds behind the game's clock:
// - with nothing to play it falls in step with the game's clock at once;
// - an entry that arrives when its start has passed starts at once, whole,
//   and what follows it keeps its distance;
// - otherwise it moves toward the game's clock by an eighth of the way each
//   block, changing the pace by at most a sixteenth (a device's clock runs a
//   little fast or slow against the game's, and must not drift away);
// - in a pause further out of step, it jumps, but never into a tone.
// Phase and level run on through all of it, so none of it clicks.
//
// `add` and `setPaused` may be called from any thread, `fill` from the
// device's.
class SpeakerStream {
 public:
  static constexpr VirtualTime kLead = kSecond * 4 / 1000;   // behind the game's clock
  static constexpr VirtualTime kSlack = kSecond * 2 / 1000;  // out of step by less is mended gently

  explicit SpeakerStream(int sampleRate, SpeakerVoice voice = SpeakerVoice::Clean);

  int sampleRate() const { return synth_.sampleRate(); }

  void add(const SoundEntry& entry);
  // While paused the speaker falls silent (the level ramps down) and the
  // stream waits where it stood; the game's clock stands still meanwhile.
  void setPaused(bool paused);
  // Paused, and the level has ramped down.
  bool silent();

  // The device's next `count` samples, asked for at `wall` (the host's
  // steady clock) when the game has reached `reached`.
  void fill(float* out, int count, int64_t wall, VirtualTime reached);

  // The synthesiser's sample index of the next sample to be made.
  int64_t nextSample();

 private:
  void takeArrivals();
  // Moves toward `target`; gives how many samples of the synthesiser's the
  // next `count` of the device's cover.
  int64_t steer(int64_t target, int count);

  std::mutex mutex_;
  SpeakerSynth synth_;
  std::vector<SoundEntry> arrived_;  // queued since the last block
  GameClockFollower clock_;
  bool paused_ = false;
  int64_t next_ = 0;
  const int64_t slack_;
};
