// Writing a whole text to a file descriptor, which the console and the text files share: a
// write may take only part of it, or be interrupted by a signal before it takes any.
#pragma once

#include <string_view>

namespace kaldervine {

// Writes every byte of `bytes` to `fd`, again after a short write or EINTR. False at the first
// other failure; what was written before it stays written.
bool writeAllBytes(int fd, std::string_view bytes);

}  // namespace kaldervine
