/*
 * Turns play script text into a time-ordered list of events, and turns key events back into such
 * text. The parser reads line by line, expands taps and typed text into presses and releases, and
 * sorts once at the end; bad input ends it with an exception that carries the line number. The
 * recorder writes times with nine decimals and key names in the form the parser reads, so a
 * recorded run can be parsed again.
 */
#include "platform/play_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/files.h"
#include "platform/printable_text.h"

namespace {
constexpr VirtualTime kTapLength = kSecond / 20;  // 0.05 s

// A decimal number of seconds, exactly, as nanoseconds.
bool parseTime(const std::string& text, VirtualTime& out) {
  size_t i = 0;
  VirtualTime whole = 0;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    whole = whole * 10 + (text[i] - '0');
    // Tested after each digit, so the sum cannot overflow, and the later product with kSecond
    // stays near 10^17 at most, within 64 bits.
    if (whole > 100'000'000) return false;
    digits = true;
    ++i;
  }
  VirtualTime fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Whole-number arithmetic keeps the time exact: for "1.25" the fraction is 2 x 100,000,000 + 5
    // x 10,000,000 = 250,000,000. From the tenth decimal on the scale is 0 and digits add nothing.
    VirtualTime scale = kSecond / 10;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
      digits = true;
      ++i;
    }
  }
  // At least one digit on either side of the point is enough, so "5." and ".5" pass, while "." and
  // signed numbers do not.
  if (!digits || i != text.size()) return false;
  out = whole * kSecond + fraction;
  return true;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

[[noreturn]] void fail(int line, const std::string& what) {
  throw std::runtime_error("play script line " + std::to_string(line) + ": " + what);
}

struct Numbered {
  ScriptEvent event;
  size_t order;
};
}  // namespace

// Each line is a time, an action and an argument, parted by blanks or tabs; blank lines and those
// starting with # are skipped but still counted for the messages.
std::vector<ScriptEvent> parsePlayScript(const std::string& text, const std::filesystem::path& shotDir) {
  std::vector<Numbered> events;
  auto add = [&](ScriptEvent e) { events.push_back({std::move(e), events.size()}); };
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  VirtualTime last = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t firstNonBlank = line.find_first_not_of(" \t");
    if (firstNonBlank == std::string::npos || line[firstNonBlank] == '#') continue;
    line = line.substr(firstNonBlank);
    const size_t sp = line.find_first_of(" \t");
    if (sp == std::string::npos) fail(lineNo, "missing action");
    VirtualTime time = 0;
    if (!parseTime(line.substr(0, sp), time)) fail(lineNo, "bad time '" + printableText(line.substr(0, sp)) + "'");
    // Compares the times as written, not the expanded events: after a tap at 1.00, whose release
    // falls at 1.05, a line at 1.02 is still allowed.
    if (time < last) fail(lineNo, "time goes backwards");
    last = time;
    const size_t actionStart = line.find_first_not_of(" \t", sp);
    if (actionStart == std::string::npos) fail(lineNo, "missing action");
    std::string rest = line.substr(actionStart);
    const size_t sp2 = rest.find_first_of(" \t");
    const std::string action = rest.substr(0, sp2);
    // `type` keeps its text whole, spaces included; other arguments are trimmed.
    std::string argRaw = sp2 == std::string::npos ? "" : rest.substr(sp2 + 1);
    const std::string arg = trimmed(argRaw);

    auto needKey = [&](const std::string& name) {
      auto key = keyByName(name);
      if (!key) fail(lineNo, "unknown key '" + printableText(name) + "'");
      // Reached only with a key found, since fail throws.
      return *key;
    };
    // "KEY" or "KEY as GAMEKEY" (a key the player bound to a game key).
    auto needBoundKey = [&](const std::string& text) {
      const size_t as = text.find(" as ");
      // Without " as " the whole argument is one key name.
      if (as == std::string::npos || as == 0) return needKey(text);
      const std::string gameName = trimmed(text.substr(as + 4));
      const auto gameKey = gameKeyByName(gameName);
      if (!gameKey) fail(lineNo, "'" + printableText(gameName) + "' is not a key to bind to");
      return boundKey(needKey(trimmed(text.substr(0, as))), *gameKey);
    };
    if (action == "press" || action == "release" || action == "tap") {
      Key key = needBoundKey(arg);
      if (action == "release") {
        add({time, ScriptEvent::Kind::Release, key, {}});
      } else {
        add({time, ScriptEvent::Kind::Press, key, {}});
        if (action == "tap") add({time + kTapLength, ScriptEvent::Kind::Release, key, {}});
      }
    } else if (action == "type") {
      // Only the one blank after the action is dropped, so further blanks belong to the text.
      if (argRaw.empty()) fail(lineNo, "type needs text");
      VirtualTime t = time;
      for (char c : argRaw) {
        if (c == '\r') continue;
        Key key = needKey(std::string(1, c));
        add({t, ScriptEvent::Kind::Press, key, {}});
        add({t + kTapLength, ScriptEvent::Kind::Release, key, {}});
        // The next press falls on the release before it: "ab" at 2.00 presses a at 2.00, releases
        // it and presses b at 2.05, and releases b at 2.10.
        t += kTapLength;
      }
    } else if (action == "shot") {
      if (arg.empty()) fail(lineNo, "shot needs a file");
      // Scripts are shared: a shot names a file in the shot directory, never a path.
      if (!Files::isSafeName(arg)) fail(lineNo, "shot needs a plain file name, not '" + printableText(arg) + "'");
      add({time, ScriptEvent::Kind::Shot, {}, shotDir / arg});
    } else if (action == "quit") {
      add({time, ScriptEvent::Kind::Quit, {}, {}});
    } else {
      fail(lineNo, "unknown action '" + printableText(action) + "'");
    }
  }
  // Needed because expanded events can overlap later lines. The sort must be stable: a release and
  // the next press may share a time, and the release was added first.
  std::stable_sort(events.begin(), events.end(), [](const Numbered& a, const Numbered& b) {
    return a.event.time < b.event.time;
  });
  std::vector<ScriptEvent> out;
  out.reserve(events.size());
  for (auto& e : events) out.push_back(std::move(e.event));
  return out;
}

std::string soundModeComment(int mode) { return "# sound mode " + std::to_string(mode); }

// The first matching line wins. It must start with the lead and end after exactly one digit, so "#
// sound mode 12" is passed over.
std::optional<int> scriptSoundMode(const std::string& text) {
  static constexpr std::string_view kLead = "# sound mode ";
  for (size_t at = 0; at < text.size();) {
    // A last line without a line break ends at the end of the text.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() == kLead.size() + 1 && line.substr(0, kLead.size()) == kLead && line.back() >= '0' &&
        line.back() <= '9') {
      return line.back() - '0';
    }
    at = end + 1;
  }
  return std::nullopt;
}

// Expects a time of zero or more; one and a half seconds gives "1.500000000".
std::string scriptTimeText(VirtualTime time) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(time / kSecond),
                static_cast<long long>(time % kSecond));
  return text;
}

void ScriptRecorder::record(VirtualTime time, bool press, const Key& key) {
  // Keeps written times from going negative. A key held down across the origin leaves just its
  // release in the text.
  if (time < origin_) return;
  text_ += scriptTimeText(time - origin_) + (press ? " press " : " release ") + scriptKeyName(key) + "\n";
}
