/*
 * Turns the option and value pairs after the subcommand into a SolveRequest in one pass, then
 * checks the request as a whole. An unknown option or an unreadable value ends the pass at once,
 * while missing or clashing options come out in the final check. Options may therefore stand in
 * any order, and a repeated one takes its last value.
 */
#include "solve_request.h"

#include <cmath>

#include "platform/number_text.h"
#include "whole_number.h"

std::optional<SolveRequest> parseSolveRequest(const std::vector<std::string>& args) {
  SolveRequest r;
  r.level.level = 0;
  // The bound stops before an option that has no value; the size test at the end turns such a list
  // down.
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    const auto number = [&](int& out) {
      const std::optional<int> n = wholeNumber(value);
      if (n) out = *n;
      return n.has_value();
    };
    bool taken = true;
    if (option == "--dir") {
      r.dir = value;
    } else if (option == "--episode") {
      taken = number(r.episode);
    } else if (option == "--level-file") {
      r.level.levelFile = value;
    } else if (option == "--level") {
      taken = number(r.level.level);
    } else if (option == "--out") {
      r.out = value;
    } else if (option == "--jobs") {
      taken = number(r.jobs);
    } else if (option == "--seconds") {
      const std::optional<double> seconds = readDecimal(value);
      taken = seconds && std::isfinite(*seconds);
      if (taken) r.limits.seconds = *seconds;
    } else {
      taken = false;
    }
    if (!taken) return std::nullopt;
  }
  // Zero and empty mean "not given", so episode 3 together with a level file makes both tests
  // false and the request is refused.
  const bool episode = r.episode >= 1 && r.level.levelFile.empty() && r.level.level == 0;
  const bool level = r.episode == 0 && !r.level.levelFile.empty() && r.level.level >= 1;
  if (args.size() % 2 != 0 || r.dir.empty() || r.out.empty() || !(episode || level) || r.jobs < 0 ||
      !(r.limits.seconds > 0)) {
    return std::nullopt;
  }
  return r;
}
