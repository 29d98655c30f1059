#pragma once

#include <optional>
#include <string>
#include <vector>

// A play script as lines of time and action, for moving taps of Up.
class SolutionScript {
 public:
  // Comment and blank lines are dropped; nothing for a line without a time.
  static std::optional<SolutionScript> parse(const std::string& text);

  // The times (seconds) at which Up is pressed, in order.
  std::vector<double> upPresses() const;
  // The script with the `tap`th tap of Up moved by `frames` refreshes of
  // 1/70 s: every key at the time of its press and of its release (the
  // arrow let go for it and pressed again after it), the lines in time
  // order again, the moved ones last among lines of the same time.
  SolutionScript withTapMoved(size_t tap, int frames) const;
  std::string text() const;

 private:
  struct Line {
    double time;
    std::string action;  // "press Up", "quit", ...
  };
  std::vector<Line> lines_;
};
