// Whole-file replacement through a temporary file and a rename, so that a reader of the
// file sees either the old content or the complete new one.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/exit_cleanup.h"
#include "platform/full_write.h"

namespace kaldervine {
namespace {

constexpr int kMaxLinksFollowed = 40;  // as the kernel's own limit before ELOOP

std::string systemReason(int error) {
    return std::strerror(error);
}

// Closes `fd` after the write; the first failure is the reason.
bool closeAfterWrite(int fd, bool written, std::string& reason) {
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) reason = systemReason(error);
    return written;
}

// A pipe or a device, written in place. Opened without blocking, so that a FIFO with no
// reader is refused (ENXIO) instead of waiting for one forever; then written as usual.
bool writeSpecialFile(const std::string& name, std::string_view text, std::string& reason) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    const bool blocking = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    return closeAfterWrite(fd, blocking && writeAllBytes(fd, text), reason);
}

// A file with other hard links keeps its inode, so it is written in place: the space of the
// new text is reserved first, so that a full disk leaves the old contents whole, and the file
// is cut to the new length only after the text is in.
bool writeLinkedFile(const std::string& name, std::string_view text, std::string& reason) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    const auto size = static_cast<off_t>(text.size());
    if (size > 0) {
        const int error = ::posix_fallocate(fd, 0, size);
        if (error != 0) {
            ::close(fd);
            reason = systemReason(error);
            return false;
        }
    }
    const bool written = writeAllBytes(fd, text) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    return closeAfterWrite(fd, written, reason);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The path that a chain of symbolic links ends in, whether or not a file stands there: the
// rename then replaces the file the link names, not the link. False on a loop.
bool followLinks(const std::string& name, std::string& target, std::string& reason) {
    target = name;
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::vector<char> link(static_cast<std::size_t>(PATH_MAX) + 1);
        ssize_t length = ::readlink(target.c_str(), link.data(), link.size() - 1);
        if (length < 0) {
            reason = systemReason(errno);
            return false;
        }
        std::string next(link.data(), static_cast<std::size_t>(length));
        if (!next.starts_with('/')) next.insert(0, folderOf(target) + "/");
        target = std::move(next);
    }
    reason = systemReason(ELOOP);
    return false;
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The temporary name is short, so that a name near the system's limit can still be replaced.
bool replaceThroughTemporary(const std::string& target, std::string_view text, mode_t mode,
                             std::string& reason) {
    std::string pattern = folderOf(target) + "/.kvXXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    removeOnExit(temporary.data());
    bool ok = ::fchmod(fd, mode) == 0 && writeAllBytes(fd, text) && ::fsync(fd) == 0;
    ok = closeAfterWrite(fd, ok, reason);
    if (ok && ::rename(temporary.data(), target.c_str()) != 0) {
        ok = false;
        reason = systemReason(errno);
    }
    if (!ok) ::unlink(temporary.data());
    keepOnExit();
    return ok;
}

// Opening for writing, without truncating, asks the system itself whether the user may write
// the file (permissions, access lists, a read-only file system); the rename would not.
bool mayWrite(const std::string& target, std::string& reason) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

bool replaceFileContents(const std::string& name, std::string_view text, std::string& reason) {
    if (name.empty()) {
        reason = systemReason(ENOENT);
        return false;
    }
    std::string target;
    if (!followLinks(name, target, reason)) return false;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        // Only a name that names nothing yet is a new file; any other reason (a name too
        // long, a folder that is not one) is the user's answer.
        if (errno != ENOENT) {
            reason = systemReason(errno);
            return false;
        }
        return replaceThroughTemporary(target, text, newFileMode(), reason);
    }
    if (S_ISDIR(status.st_mode)) {
        reason = systemReason(EISDIR);
        return false;
    }
    if (!S_ISREG(status.st_mode)) return writeSpecialFile(target, text, reason);
    if (!mayWrite(target, reason)) return false;
    // A rename would part the name from the file's other links.
    if (status.st_nlink > 1) return writeLinkedFile(target, text, reason);
    return replaceThroughTemporary(target, text, static_cast<mode_t>(status.st_mode & 07777),
                                   reason);
}

}  // namespace kaldervine
