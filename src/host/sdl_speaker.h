#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/speaker_synth.h"
#include "platform/virtual_time.h"

// The speaker through the audio device, following virtual time: the audio
// plays a little behind the game's clock, so that every entry is queued
// before its samples are made. Between sounds it falls in step again with
// the game's clock, so the device's own rate never drifts away from it.
// With no device it stays silent.
class SpeakerOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBlock = 480;                      // samples per callback: 10 ms
  static constexpr VirtualTime kLag = kSecond * 6 / 100;  // audio behind the game's clock
  static constexpr VirtualTime kDrift = kSecond / 10;     // while sounding, in step within this

  SpeakerOutput();
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  void queued(const SoundEntry& entry);
  // The virtual time the game has reached.
  void reached(VirtualTime t) { reached_.store(t, std::memory_order_relaxed); }
  bool hasDevice() const { return device_ != 0; }
  // Silent from now on, and on again from the same sample (the clock stood still).
  void hold(bool held) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
  }

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  void render(float* out, int count);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
  std::atomic<VirtualTime> reached_{0};
  std::atomic<int64_t> queuedEnd_{0};  // engine tick at which the last queued entry ends
  int64_t next_ = 0;                   // the next sample to make (audio thread only)
};
