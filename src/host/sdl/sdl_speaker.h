#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>

#include "host/common/speaker_stream.h"
#include "platform/virtual_time.h"

// The speaker through the audio device: small blocks made in the device's
// callback from the queue's entries, a few milliseconds behind the game's
// clock (see SpeakerStream). With no device it stays silent.
class SpeakerOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBlock = 240;  // samples per callback, and the device's buffer: 5 ms

  // `gain` scales every sample: 1 full loudness, 0 silent.
  explicit SpeakerOutput(float gain = 1.0f, SpeakerVoice voice = SpeakerVoice::Clean);
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  void queued(const SoundEntry& entry);
  // The virtual time the game has reached.
  void reached(VirtualTime t) { reached_.store(t, std::memory_order_relaxed); }
  bool hasDevice() const { return device_ != 0; }
  // Silent from now on (the level ramps down), and on again from the same
  // sample (the clock stood still).
  void hold(bool held);

  // `listener` sees every block as it is handed to the device, on the
  // device's thread (the audio benchmark times the sound with it).
  void listen(std::function<void(const float*, int)> listener);

  // The length of the device's buffer (0 without a device).
  double bufferSeconds() const { return bufferSeconds_; }

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  float gain_;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerStream> stream_;
  std::function<void(const float*, int)> listener_;
  std::atomic<VirtualTime> reached_{0};
  double bufferSeconds_ = 0;
};
