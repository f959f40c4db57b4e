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
#include <vector>

namespace kaldervine {
namespace {

bool writeAllBytes(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string systemReason(int error) { return std::strerror(error); }

// A device or a pipe is written where it stands: it cannot be replaced.
bool writeInPlace(const std::string& name, std::string_view text, std::string& reason) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    bool written = writeAllBytes(fd, text);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) reason = systemReason(error);
    return written;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

bool replaceFileContents(const std::string& name, std::string_view text, std::string& reason) {
    if (name.empty()) {
        reason = systemReason(ENOENT);
        return false;
    }
    std::string target = name;
    struct stat status {};
    mode_t mode = newFileMode();
    if (::stat(name.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            reason = systemReason(EISDIR);
            return false;
        }
        if (!S_ISREG(status.st_mode)) return writeInPlace(name, text, reason);
        mode = status.st_mode & 07777;
        char resolved[PATH_MAX];  // a symbolic link keeps pointing at the replaced file
        if (::realpath(name.c_str(), resolved) != nullptr) target = resolved;
    }

    std::string pattern = folderOf(target) + "/." + baseOf(target) + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAllBytes(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.data(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.data());
        reason = systemReason(error);
    }
    return ok;
}

}  // namespace kaldervine
