// The tools' command lines (the level tool's render and solve, the editor's),
// the input's bytes split at NUL into arguments. What each accepts is within
// what it can do: columns of a level, a finite time, no negative count.
#include <cmath>
#include <cstdlib>
#include <string>

#include "edit_command_line.h"
#include "fuzz_arguments.h"
#include "render_request.h"
#include "solve_request.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args = argumentsOf(data, size);
  if (const auto render = parseRenderCommand(args)) {
    const RenderRequest& r = render->request;
    if (r.level < 0 || r.firstColumn < 1 || r.lastColumn > 646 || r.firstColumn > r.lastColumn) std::abort();
  }
  if (const auto solve = parseSolveRequest(args)) {
    if (!std::isfinite(solve->limits.seconds) || !(solve->limits.seconds > 0) || solve->jobs < 0) std::abort();
    if ((solve->episode >= 1) == (solve->level.level >= 1)) std::abort();
  }
  std::string message;
  if (const auto edit = parseEditCommandLine(args, message)) {
    if (!edit->help && (edit->level < 1 || edit->levelFile.empty())) std::abort();
  }
  return 0;
}
