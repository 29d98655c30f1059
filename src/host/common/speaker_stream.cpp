/*
 * Feeds an audio device from queued sound entries while keeping step with the game's clock.
 * Entries wait in a list under the mutex until the next block takes them into the synthesiser; the
 * block then picks how many synthesiser samples to cover, renders them and moves the position on
 * by that span.
 */
#include "host/common/speaker_stream.h"

#include <algorithm>
#include <cstdlib>

VirtualTime GameClockFollower::at(int64_t wall, VirtualTime reached) {
  gaps_[next_] = {wall, wall - reached};
  next_ = (next_ + 1) % gaps_.size();
  count_ = std::min(count_ + 1, gaps_.size());
  // Starting from the present gap keeps the result from falling behind `reached`. With gaps of 10
  // and then 14 at wall 104, the smallest is 10 and the clock reads 94, though the game has
  // reached only 90.
  int64_t smallest = wall - reached;
  for (size_t i = 0; i < count_; ++i) {
    if (wall - gaps_[i].wall <= kWindow) smallest = std::min(smallest, gaps_[i].gap);
  }
  return wall - smallest;
}

SpeakerStream::SpeakerStream(int sampleRate, SpeakerVoice voice)
    : synth_(sampleRate, voice), slack_(synth_.sampleAt(kSlack)) {}

void SpeakerStream::add(const SoundEntry& entry) {
  std::lock_guard lock(mutex_);
  arrived_.push_back(entry);
}

void SpeakerStream::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool SpeakerStream::silent() {
  std::lock_guard lock(mutex_);
  return paused_ && synth_.quiet();
}

int64_t SpeakerStream::nextSample() {
  std::lock_guard lock(mutex_);
  return next_;
}

void SpeakerStream::fill(float* out, int count, int64_t wall, VirtualTime reached) {
  std::lock_guard lock(mutex_);
  takeArrivals();
  // A pause still renders until the level has ramped down; after that the position stays put and
  // zeros go out.
  synth_.setMuted(paused_);
  if (paused_) clock_.reset();
  if (paused_ && synth_.quiet()) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  const int64_t span =
      paused_ ? count : steer(synth_.sampleAt(clock_.at(wall, reached) - kLead), count);
  synth_.renderSpread(next_, span, out, count);
  next_ += span;
}

void SpeakerStream::takeArrivals() {
  if (arrived_.empty()) return;
  // Entries never overlap, so one whose start has passed finds nothing sounding.
  next_ = std::min(next_, synth_.firstSampleOf(arrived_.front().startTick));
  for (const SoundEntry& e : arrived_) synth_.addEntry(e);
  arrived_.clear();
}

int64_t SpeakerStream::steer(int64_t target, int count) {
  const int64_t tick = synth_.tickOfSample(next_);
  const auto& entries = synth_.entries();
  const auto ahead = std::find_if(entries.begin(), entries.end(),
                                  [&](const SoundEntry& e) { return e.endTick() > tick; });
  if (ahead == entries.end() && synth_.quiet()) {
    next_ = target;  // nothing to play: in step at once
    return count;
  }
  const auto tone = std::find_if(ahead, entries.end(), [](const SoundEntry& e) { return e.hz > 0; });
  // A rest entry counts as a pause too, but only once the synthesiser is quiet, so a jump cannot
  // cut off a tone's ramp.
  const bool inPause = synth_.quiet() && (tone == entries.end() || tone->startTick > tick);
  if (inPause && std::abs(target - next_) > slack_) {
    next_ = tone == entries.end() ? target : std::min(target, synth_.firstSampleOf(tone->startTick));
    return count;
  }
  // An eighth of the way a block, at least a sample, at most a sixteenth of the block.
  const int64_t away = target - next_;
  const int64_t most = std::max(1, count / 16);
  // For a block of 512 the most is 32: 80 samples behind gives 522, 1000 behind gives 544, and 5
  // behind, where the eighth is 0, is made up whole as 517.
  return count + std::clamp(away / 8 != 0 ? away / 8 : away, -most, most);
}
