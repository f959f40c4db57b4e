// Whole writes to a file descriptor.
#include "platform/full_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kaldervine {

bool writeAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted write took nothing, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        // After 3 of 10 bytes the view covers the last 7, where the next pass resumes.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace kaldervine
