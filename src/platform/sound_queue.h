#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

class Machine;

// One entry of the speaker's queue, scheduled on the engine's tick clock.
struct SoundEntry {
  int hz = 0;             // 0 = silence
  int64_t ticks = 0;      // duration in engine ticks (2048 / 1193180 s)
  int64_t startTick = 0;  // engine tick at which it starts sounding
  int64_t endTick() const { return startTick + ticks; }
};

// The music state kept for the whole run.
struct MusicState {
  bool foreground = true;
  int octave = 4;
};

// The speaker's sound queue and the tune language on the virtual clock.
class SoundQueue {
 public:
  static constexpr int kMaxWaiting = 38;

  explicit SoundQueue(Machine& machine) : machine_(machine) {}

  void playTune(std::string_view tune);
  // frequency 0 = silence; duration in clock ticks of 1/18.2 s.
  void playTone(int frequency, double duration);

  const MusicState& music() const { return music_; }
  bool busy() const;
  // Entries queued and not yet forgotten, playing (or finished) first; the
  // finished ones are dropped whenever an entry is queued or a wait ends.
  const std::deque<SoundEntry>& entries() const { return entries_; }

  // The music mode and the entries, to set the queue back to an earlier moment.
  struct Contents {
    MusicState music;
    std::vector<SoundEntry> entries;
  };
  Contents contents() const { return {music_, {entries_.begin(), entries_.end()}}; }
  void setContents(const Contents& contents) {
    music_ = contents.music;
    entries_.assign(contents.entries.begin(), contents.entries.end());
  }

  // Told of every entry as it is queued (the SDL host's audio).

 private:
  void queueUnits(int hz, int units);  // k base units = k + k div 2 ticks
  void queue(int hz, int64_t ticks);
  void forget();  // drop entries that have finished by now
  // A foreground call that queues only silence, behind a silence that has not
  // begun, first waits until that silence begins: silent pauses pace the
  // screens that use them instead of piling up.
  void paceSilence();
  void waitForRoom();
  void waitWhileBusy();
  bool busyAt(int64_t tick) const;
  int64_t waitingCount(int64_t tick) const;  // entries that have not started at `tick`
  int64_t currentTick() const;
  Machine& machine_;
  MusicState music_;
  std::deque<SoundEntry> entries_;
};
