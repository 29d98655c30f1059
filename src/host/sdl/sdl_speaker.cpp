/*
 * Opens a mono float audio device and keeps it fed. The device's thread calls fill(), which has
 * the SpeakerStream make each block from the entries added by queued() and the time stored by
 * reached(). When no device opens, stream_ stays empty and queued(), hold() and listen() do
 * nothing.
 */
#include "host/sdl/sdl_speaker.h"

#include <algorithm>
#include <chrono>

SpeakerOutput::SpeakerOutput(float gain, SpeakerVoice voice) : gain_(gain) {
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
  // The device opens paused, so the callback cannot run before stream_ exists. The rate is the one
  // SDL granted, which may differ from kRate.
  stream_ = std::make_unique<SpeakerStream>(have.freq, voice);
  bufferSeconds_ = static_cast<double>(have.samples) / have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SpeakerOutput::~SpeakerOutput() {
  // Closing ends the callback before the stream and the listener it uses are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SpeakerOutput::queued(const SoundEntry& entry) {
  if (stream_) stream_->add(entry);
}

void SpeakerOutput::hold(bool held) {
  if (!stream_) return;
  if (!held) SDL_PauseAudioDevice(device_, 0);
  stream_->setPaused(held);
  if (!held) return;
  // The device rests once the level has ramped down (a block or two).
  for (int waited = 0; !stream_->silent() && waited < 50; ++waited) SDL_Delay(1);
  SDL_PauseAudioDevice(device_, 1);
}

void SpeakerOutput::listen(std::function<void(const float*, int)> listener) {
  if (device_ == 0) return;
  // The lock keeps the callback from running while the function it calls is replaced.
  SDL_LockAudioDevice(device_);
  listener_ = std::move(listener);
  SDL_UnlockAudioDevice(device_);
}

void SpeakerOutput::fill(void* self, Uint8* stream, int bytes) {
  auto& speaker = *static_cast<SpeakerOutput*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  const int64_t wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
  speaker.stream_->fill(out, count, wall, speaker.reached_.load(std::memory_order_relaxed));
  if (speaker.gain_ != 1.0f) {
    std::for_each(out, out + count, [&](float& sample) { sample *= speaker.gain_; });
  }
  if (speaker.listener_) speaker.listener_(out, count);
}
