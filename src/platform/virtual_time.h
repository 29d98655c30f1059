#pragma once

#include <cstdint>

// Virtual time: nanoseconds since the program started. The game never reads
// the real time; see Clock.
using VirtualTime = int64_t;

inline constexpr VirtualTime kSecond = 1'000'000'000;
inline constexpr VirtualTime kObservationStep = 50'000;  // pollKey, readScanCode, clock reads
inline constexpr int kRefreshRate = 70;
inline constexpr int64_t kPitHz = 1193180;
inline constexpr int64_t kSoundTickDivisor = 2048;  // one engine tick = 2048 / 1193180 s

__extension__ using WideInt = __int128;  // for exact products of times and rates

// Start of display refresh k, and the refresh under way at time t.
inline constexpr VirtualTime refreshStart(int64_t k) {
  return static_cast<VirtualTime>((static_cast<WideInt>(k) * kSecond + kRefreshRate - 1) / kRefreshRate);
}
inline constexpr int64_t refreshAt(VirtualTime t) {
  return static_cast<int64_t>(static_cast<WideInt>(t) * kRefreshRate / kSecond);
}

// Start of sound engine tick k, and the tick under way at time t.
inline constexpr VirtualTime soundTickStart(int64_t k) {
  const WideInt num = static_cast<WideInt>(k) * kSoundTickDivisor * kSecond;
  return static_cast<VirtualTime>((num + kPitHz - 1) / kPitHz);
}
inline constexpr int64_t soundTickAt(VirtualTime t) {
  return static_cast<int64_t>(static_cast<WideInt>(t) * kPitHz / (kSoundTickDivisor * kSecond));
}

inline constexpr VirtualTime secondsToTime(double s) {
  return static_cast<VirtualTime>(s * kSecond + (s >= 0 ? 0.5 : -0.5));
}
inline constexpr double timeToSeconds(VirtualTime t) { return static_cast<double>(t) / kSecond; }
