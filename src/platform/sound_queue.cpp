#include "platform/sound_queue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "platform/game_error.h"
#include "platform/machine.h"
#include "platform/numeric.h"

namespace {

// Note frequencies of octave 6, from C to B.
constexpr std::array<int, 12> kOctaveSix = {4186, 4435, 4699, 4978, 5274, 5588,
                                            5920, 6272, 6645, 7040, 7459, 7902};
// Semitone of each note name A..G above C.
constexpr std::array<int, 7> kSemitone = {9, 11, 0, 2, 4, 5, 7};

constexpr int kMaxLength = 64;
constexpr int kMaxOctave = 6;
constexpr int kLowestTone = 37;
constexpr int kHighestTone = 32767;
constexpr int kUnitsPerMinute = 96000;  // base units of a whole note at tempo 1, times 4
constexpr int kTempo = 120;             // every tune plays at this tempo
constexpr int kDefaultLength = 4;       // the length of a note written without one
constexpr int kNumberCap = 1'000'000;   // digits beyond this cannot be in range anyway

// Reads a tune string command by command: letters in either case, blanks and
// tabs between commands skipped.
class TuneReader {
 public:
  explicit TuneReader(std::string_view text) : text_(text) {}

  // The next command letter (upper case), or nothing at the end.
  std::optional<char> command() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    return upper(text_[pos_++]);
  }

  // The character right after the command, taken only when it is one of `chars`.
  std::optional<char> takeIf(std::string_view chars) {
    if (pos_ < text_.size() && chars.find(upper(text_[pos_])) != std::string_view::npos) {
      return upper(text_[pos_++]);
    }
    return std::nullopt;
  }

  // A number written right after the command, if there is one.
  std::optional<int> number() {
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    int n = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      n = std::min(n * 10 + (text_[pos_++] - '0'), kNumberCap);
    }
    return n;
  }

  int requiredNumber() {
    const auto n = number();
    if (!n) raiseError(error::kIllegalFunctionCall);
    return *n;
  }

 private:
  static char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  std::string_view text_;
  size_t pos_ = 0;
};

void checkLength(int n) {
  if (n < 1 || n > kMaxLength) raiseError(error::kIllegalFunctionCall);
}

// The frequency of a note (semitone 0..11 above C) in an octave, rounded
// to the nearest whole Hz, halves up.
int noteFrequency(int semitone, int octave) {
  const int shift = kMaxOctave - octave;
  const int top = kOctaveSix[static_cast<size_t>(semitone)];
  return shift == 0 ? top : (top + (1 << (shift - 1))) >> shift;
}

// The semitone of a note letter with its optional sharp or flat.
int readSemitone(char letter, TuneReader& reader) {
  const int natural = kSemitone[static_cast<size_t>(letter - 'A')];
  const auto accidental = reader.takeIf("#+-");
  if (!accidental) return natural;
  if (*accidental == '-') {
    if (letter == 'C' || letter == 'F') raiseError(error::kIllegalFunctionCall);
    return natural - 1;
  }
  if (letter == 'B' || letter == 'E') raiseError(error::kIllegalFunctionCall);
  return natural + 1;
}

// One entry a tune queues: k base units of a tone or (hz 0) silence.
struct Piece {
  int hz;
  int units;
};

// Reads a whole tune into its entries, changing the music state as it goes.
void readTune(std::string_view tune, MusicState& music, std::vector<Piece>& pieces) {
  TuneReader reader(tune);
  const auto units = [](int length) { return kUnitsPerMinute / (kTempo * length); };
  while (const auto c = reader.command()) {
    if (*c == 'M') {
      const auto mode = reader.takeIf("FB");
      if (!mode) raiseError(error::kIllegalFunctionCall);
      music.foreground = *mode == 'F';
    } else if (*c == 'O') {
      const int octave = reader.requiredNumber();
      if (octave > kMaxOctave) raiseError(error::kIllegalFunctionCall);
      music.octave = octave;
    } else if (*c >= 'A' && *c <= 'G') {
      const int semitone = readSemitone(*c, reader);
      const int length = reader.number().value_or(kDefaultLength);
      checkLength(length);
      const int u = units(length);
      pieces.push_back({noteFrequency(semitone, music.octave), std::max(1, 7 * u / 8)});
      if (u / 8 != 0) pieces.push_back({0, u / 8});
    } else if (*c == 'P') {
      const int length = reader.requiredNumber();
      if (length == 0) continue;
      checkLength(length);
      pieces.push_back({0, units(length)});
    } else {
      raiseError(error::kIllegalFunctionCall);
    }
  }
}

}  // namespace

int64_t SoundQueue::currentTick() const { return soundTickAt(machine_.now()); }

void SoundQueue::playTune(std::string_view tune) {
  std::vector<Piece> pieces;
  std::exception_ptr fault;  // entries read before a fault are still queued
  try {
    readTune(tune, music_, pieces);
  } catch (const GameError&) {
    fault = std::current_exception();
  }
  const bool onlySilence = !pieces.empty() && std::all_of(pieces.begin(), pieces.end(),
                                                          [](const Piece& p) { return p.hz == 0; });
  if (!fault && music_.foreground && onlySilence) paceSilence();
  for (const Piece& p : pieces) queueUnits(p.hz, p.units);
  if (fault) std::rethrow_exception(fault);
  if (music_.foreground) waitWhileBusy();
}

void SoundQueue::playTone(int frequency, double duration) {
  const bool silence = frequency == 0;
  if (!silence && (frequency < kLowestTone || frequency > kHighestTone)) {
    raiseError(error::kIllegalFunctionCall);
  }
  if (duration < 0) raiseError(error::kIllegalFunctionCall);
  const int64_t k = toWhole(duration * 22, 0, 2147483647LL);
  if (k == 0) return;
  if (music_.foreground) {
    waitWhileBusy();
    if (silence) paceSilence();
  }
  queue(frequency, k + k / 2);
}

void SoundQueue::paceSilence() {
  if (!entries_.empty() && entries_.back().hz == 0 && entries_.back().startTick > currentTick()) {
    machine_.runUntil(soundTickStart(entries_.back().startTick));
  }
}

void SoundQueue::queueUnits(int hz, int units) { queue(hz, units + units / 2); }

void SoundQueue::queue(int hz, int64_t ticks) {
  forget();
  waitForRoom();
  const int64_t now = currentTick();
  // Behind the last entry; on an idle engine, at its next tick.
  const int64_t start =
      !entries_.empty() && entries_.back().endTick() > now ? entries_.back().endTick() : now + 1;
  entries_.push_back(SoundEntry{hz, ticks, start});
  machine_.trace.sound(hz, static_cast<long>(ticks));
  machine_.host().soundQueued(entries_.back());
}

void SoundQueue::forget() {
  const int64_t now = currentTick();
  while (!entries_.empty() && entries_.front().endTick() <= now) entries_.pop_front();
}

int64_t SoundQueue::waitingCount(int64_t tick) const {
  int64_t n = 0;
  for (const auto& e : entries_) n += e.startTick > tick ? 1 : 0;
  return n;
}

void SoundQueue::waitForRoom() {
  while (waitingCount(currentTick()) >= kMaxWaiting) {
    const int64_t now = currentTick();
    for (const auto& e : entries_) {
      if (e.startTick > now) {
        machine_.runUntil(soundTickStart(e.startTick));
        break;
      }
    }
  }
}

bool SoundQueue::busyAt(int64_t tick) const {
  int waitingTones = 0;
  for (const auto& e : entries_) {
    if (e.startTick > tick) {
      waitingTones += e.hz != 0 ? 1 : 0;
    } else if (tick < e.endTick() && e.endTick() - tick > 1) {
      return true;  // the entry being played has more than one tick left
    }
  }
  return waitingTones > 1;
}

bool SoundQueue::busy() const { return busyAt(currentTick()); }

void SoundQueue::waitWhileBusy() {
  const int64_t now = currentTick();
  int64_t tick = now;
  // The busy state changes only where an entry starts, enters its last tick or ends.
  while (busyAt(tick)) {
    int64_t next = INT64_MAX;
    for (const auto& e : entries_) {
      for (const int64_t at : {e.startTick, e.endTick() - 1, e.endTick()}) {
        if (at > tick) next = std::min(next, at);
      }
    }
    tick = next;
  }
  if (tick > now) machine_.runUntil(soundTickStart(tick));
  forget();
}
