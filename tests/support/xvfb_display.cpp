// Test support: an Xvfb server started with -displayfd and stopped by its process id.
#include "support/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"

namespace kaldervine {
namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 2000;

// The display number Xvfb writes to the pipe, ended by a newline; -1 when the pipe ends
// first (the server failed) or the time runs out.
int readDisplayNumber(int fd) {
    std::string text;
    const long long deadline = monotonicMs() + kStartTimeoutMs;
    while (text.find('\n') == std::string::npos) {
        const long long left = deadline - monotonicMs();
        if (left <= 0) return -1;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return -1;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return std::stoi(text);
}

// Runs in the forked child: only calls that are safe between fork and exec.
[[noreturn]] void runXvfb(int reportFd, std::vector<char*>& args) {
    fcntl(reportFd, F_SETFD, 0);  // Xvfb writes its display number to it
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
}

}  // namespace

bool startXvfb(XvfbDisplay& display, int width, int height, std::string& error, bool resetting) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return failWith(error, "no pipe for Xvfb");
    std::vector<std::string> argv = {
        "Xvfb",      "-displayfd", std::to_string(fds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp"};
    if (!resetting) argv.emplace_back("-noreset");
    std::vector<char*> args = execArguments(argv);
    const pid_t pid = fork();
    if (pid == 0) runXvfb(fds[1], args);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return failWith(error, "no fork for Xvfb");
    }
    display.pid = pid;
    display.number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (display.number >= 0) return true;
    stopXvfb(display);
    error =
        "Xvfb did not start within 10 s (is the xvfb package installed? "
        "scripts/setup-debian.sh installs it)";
    return false;
}

std::string displayName(const XvfbDisplay& display) {
    // Appended, not prefixed: GCC 12 at -O3 misreads ":" + std::string as overlapping copies.
    std::string name = ":";
    name += std::to_string(display.number);
    return name;
}

void stopXvfb(XvfbDisplay& display) {
    if (display.pid <= 0) return;
    kill(display.pid, SIGTERM);
    const long long deadline = monotonicMs() + kStopTimeoutMs;
    int status = 0;
    while (waitpid(display.pid, &status, WNOHANG) == 0) {
        if (monotonicMs() > deadline) {
            kill(display.pid, SIGKILL);
            waitpid(display.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    display.pid = -1;
    display.number = -1;
}

}  // namespace kaldervine
