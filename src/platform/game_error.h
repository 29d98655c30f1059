#pragma once

// A numbered error of the game. Thrown by any platform or file operation and
// caught in one place at the top of the program, which runs the error stop.
struct GameError {
  int number;
};

// The program ends with this exit status (credits, error stop, set-up unset,
// end of a play script, window closed, headless time limit).
struct ProgramExit {
  int status;
};

namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error

[[noreturn]] inline void raiseError(int number) { throw GameError{number}; }

namespace exit_status {
inline constexpr int kOk = 0;
inline constexpr int kErrorStop = 1;
inline constexpr int kSoundUnset = 2;
inline constexpr int kTimeLimit = 3;
inline constexpr int kUsage = 64;
}  // namespace exit_status
