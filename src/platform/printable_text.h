#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from a file or command line as a message may show it: every byte
// outside printable ASCII written as \xNN (no escape sequence reaches the
// terminal), cut to about `most` characters with "..." after.
std::string printableText(std::string_view text, size_t most = 60);
