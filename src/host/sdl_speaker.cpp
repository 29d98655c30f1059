/*
 * Feeds the audio device from a synthesiser. The constructor opens the device, queued() adds sound
 * entries, and SDL calls fill() on its audio thread, which hands the buffer to render(). The
 * atomics reached_ and queuedEnd_ tell render() how far the game has got and when the queued sound
 * ends.
 */
#include "host/sdl_speaker.h"

#include <algorithm>

SpeakerOutput::SpeakerOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlock;
  want.callback = &SpeakerOutput::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  // The device opens paused, so render() cannot run before synth_ exists. The rate may differ from
  // kRate, hence have.freq.
  synth_ = std::make_unique<SpeakerSynth>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
}

SpeakerOutput::~SpeakerOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerOutput::queued(const SoundEntry& entry) {
  if (!synth_) return;
  synth_->addEntry(entry);
  if (entry.endTick() > queuedEnd_.load()) queuedEnd_.store(entry.endTick());
}

void SpeakerOutput::fill(void* self, Uint8* stream, int bytes) {
  static_cast<SpeakerOutput*>(self)->render(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float)));
}

void SpeakerOutput::render(float* out, int count) {
  const VirtualTime reached = reached_.load(std::memory_order_relaxed);
  const int64_t wanted = synth_->sampleAt(reached - kLag);
  const int64_t drift = synth_->sampleAt(kDrift);
  const bool idle = synth_->tickOfSample(next_) >= queuedEnd_.load();
  // At 48000 Hz kDrift is 4800 samples: while sounding, 5000 off jumps to wanted, 3000 off plays
  // on.
  if (idle || next_ < wanted - drift || next_ > wanted + drift) next_ = wanted;
  // Never beyond the time the game has reached: entries up to there are
  // known, later ones not (the clock stands still while the set-up runs).
  if (wanted < 0 || next_ + count > synth_->sampleAt(reached)) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  synth_->render(next_, out, count);
  next_ += count;
}
