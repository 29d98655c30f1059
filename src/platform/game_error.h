#pragma once

#include <string>
#include <utility>

// A numbered error of the game. Thrown by any platform or file operation and
// caught in one place at the top of the program, which runs the error stop.
struct GameError {
  int number;
  std::string subject;  // the file or path involved; empty when none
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

[[noreturn]] inline void raiseError(int number, std::string subject = {}) {
  throw GameError{number, std::move(subject)};
}

// What an error number means, in the words of the game's own error list.
inline const char* errorMeaning(int number) {
  switch (number) {
    case error::kIllegalFunctionCall:
      return "Illegal function call";
    case error::kOverflow:
      return "Overflow";
    case error::kOutOfMemory:
      return "Out of memory";
    case error::kFileNotFound:
      return "File not found";
    case error::kDeviceIo:
      return "Device I/O error";
    case error::kDiskFull:
      return "Disk full";
    case error::kInputPastEnd:
      return "Input past end of file";
    case error::kBadFileName:
      return "Bad file name";
    case error::kDeviceUnavailable:
      return "Device unavailable";
    case error::kPermissionDenied:
      return "Permission denied";
    case error::kPathFileAccess:
      return "Path/File access error";
    case error::kPathNotFound:
      return "Path not found";
    default:
      return "Unprintable error";
  }
}

// One line that says what failed: "error 70 (Permission denied): SOUND.CFG".
inline std::string errorDescription(const GameError& e) {
  std::string line = "error " + std::to_string(e.number) + " (" + errorMeaning(e.number) + ")";
  if (!e.subject.empty()) line += ": " + e.subject;
  return line;
}

namespace exit_status {
inline constexpr int kOk = 0;
inline constexpr int kErrorStop = 1;
inline constexpr int kSoundUnset = 2;
inline constexpr int kTimeLimit = 3;
inline constexpr int kUsage = 64;
}  // namespace exit_status
