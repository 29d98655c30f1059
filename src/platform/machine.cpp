/*
 * Runs the game's one virtual clock and ties keyboard, script, screen and host to it. Every wait
 * and every polling call ends in runUntil, which asks the host for time, takes the host's input,
 * applies due script events and only then tests the caller's interrupt.
 */
#include "platform/machine.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/game_error.h"

Machine::Machine(Host& host, std::filesystem::path gameDir)
    : trace(now_), display(trace, &host), sound(*this), files(std::move(gameDir)), host_(host) {
  // Last, because the host may use any member from here on.
  host_.attach(*this);
}

// Events must already be in time order, as applyScript stops at the first later one. Those due now
// are applied at once.
void Machine::setScript(std::vector<ScriptEvent> events) {
  script_ = std::move(events);
  scriptNext_ = 0;
  applyScript(now_);
}

void Machine::returnTo(const Moment& moment) {
  now_ = moment.now;
  lastRetrace_ = moment.lastRetrace;
  keyboard = moment.keyboard;
  sound.setContents(moment.sound);
  randomState_ = moment.randomState;
}

void Machine::pressKey(const Key& key) {
  keyboard.press(key);
  if (recorder) recorder->record(now_, true, key);
}

void Machine::releaseKey(const Key& key) {
  keyboard.release(key);
  if (recorder) recorder->record(now_, false, key);
}

void Machine::applyScript(VirtualTime upTo) {
  while (scriptNext_ < script_.size() && script_[scriptNext_].time <= upTo) {
    // The index moves on before the event is handled, so an event that throws is not taken twice.
    const ScriptEvent& e = script_[scriptNext_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Press:
        pressKey(e.key);
        break;
      case ScriptEvent::Kind::Release:
        releaseKey(e.key);
        break;
      case ScriptEvent::Kind::Shot:
        if (const std::string failure = host_.writeShot(display, e.file); !failure.empty()) {
          std::fprintf(stderr, "frostopia2: %s\n", failure.c_str());
        }
        break;
      case ScriptEvent::Kind::Quit:
        throw ProgramExit{0};
    }
  }
}

VirtualTime Machine::nextScriptTime() const {
  return scriptNext_ < script_.size() ? script_[scriptNext_].time : std::numeric_limits<VirtualTime>::max();
}

// Stops at each script event on the way: with an event at 30 and a target of 50 it goes to 30,
// applies it, then to 50. A target not after now returns true without reading input.
bool Machine::runUntil(VirtualTime target, const std::function<bool()>& interrupt) {
  while (now_ < target) {
    VirtualTime next = target;
    if (scriptNext_ < script_.size() && script_[scriptNext_].time < next) {
      next = script_[scriptNext_].time;
    }
    if (next > now_) now_ = host_.advance(now_, next);
    host_.deliverInput(*this);
    applyScript(now_);
    if (interrupt && interrupt()) return false;
  }
  return true;
}

void Machine::observe() { runUntil(now_ + kObservationStep); }

void Machine::waitForVerticalRetrace() {
  int64_t k = refreshAt(now_);
  if (refreshStart(k) < now_) ++k;
  // A second call at the same instant must wait for a new refresh: after returning at refresh 7 it
  // goes to 8.
  if (k <= lastRetrace_) k = lastRetrace_ + 1;
  runUntil(refreshStart(k));
  lastRetrace_ = k;
}

void Machine::waitForBlanking() {
  if (!host_.showsScreen()) return;
  blankingFrame_ = display.frameBuffer();
  blankingRefresh_ = refreshAt(now_);
}

const std::array<uint8_t, Display::kWidth * Display::kHeight>& Machine::frameToShow(VirtualTime at) const {
  // A picture marked during refresh 11 is shown at 12 only.
  return blankingRefresh_ + 1 == refreshAt(at) ? blankingFrame_ : display.frameBuffer();
}

std::string Machine::pollKey() {
  // Taken before time moves, so a key arriving during the step waits for the next poll.
  std::string key = keyboard.take();
  observe();
  return key;
}

std::string Machine::pollTypedKey() {
  std::string key = keyboard.takeTyped();
  observe();
  return key;
}

uint8_t Machine::readScanCode() {
  const uint8_t code = keyboard.scanCode();
  observe();
  return code;
}

Single Machine::secondsSinceMidnight() {
  // The clock advances in ticks of 1/18.2 s and restarts at midnight.
  constexpr double kTicksPerSecond = 18.2;
  constexpr int64_t kTicksPerDay = 1572480;  // 86400 x 18.2
  const double seconds = dayStart + timeToSeconds(now_);
  const int64_t tick = static_cast<int64_t>(std::floor(seconds * kTicksPerSecond)) % kTicksPerDay;
  // Cut to hundredths: tick 1 reads as 0.05, tick 2 as 0.10.
  const double hundredths = std::floor(static_cast<double>(tick) / kTicksPerSecond * 100.0);
  const Single value = hundredths / 100.0;
  observe();
  return value;
}

double Machine::secondsSince(double start) {
  constexpr double kSecondsPerDay = 86400;
  double elapsed = secondsSinceMidnight() - start;
  // From 86399 to 1 gives -86398, hence 2 seconds.
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

void Machine::sleepSeconds(int seconds) {
  if (seconds <= 0) return;
  const uint64_t pressesBefore = keyboard.presses();
  // Counting presses lets a key already in the buffer leave the sleep undisturbed.
  runUntil(now_ + seconds * kSecond, [&] { return keyboard.presses() != pressesBefore; });
}

Single Machine::randomReal() {
  // The state stays below 2^24, so the result is below 1. State 327680 is followed by 11837123,
  // about 0.7055.
  randomState_ = static_cast<uint32_t>((uint64_t{randomState_} * 1140671485u + 12820163u) % 16777216u);
  return static_cast<double>(randomState_) / 16777216.0;
}

void Machine::exitProgram(int status) { throw ProgramExit{status}; }
