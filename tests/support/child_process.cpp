// Test support: a child program with captured output and a time limit.
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace kaldervine {
namespace {

// Starts a program with its standard output on a pipe, gathers the bytes until the pipe ends or
// the deadline passes, and then reaps the child. The argument array is built before the fork, so
// the child only redirects its streams and executes. Deadlines are absolute times of monotonicMs,
// which changes to the wall clock do not move.
void redirectToNull(int fd) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, fd);
}

// Reads until end of file or the deadline; false at the deadline.
bool readUntilEnd(int fd, long long deadlineMs, std::vector<unsigned char>& output) {
    unsigned char buffer[65536];
    for (;;) {
        const long long left = deadlineMs - monotonicMs();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll comes back to the check above, which alone decides that
        // time is up.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n > 0) output.insert(output.end(), buffer, buffer + n);
    }
}

}  // namespace

long long monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool failWith(std::string& error, const std::string& reason) {
    error = reason;
    return false;
}

std::vector<char*> execArguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

bool runCapturingOutput(const std::vector<std::string>& argv, int timeoutMs,
                        std::vector<unsigned char>& output, std::string& error) {
    int fds[2];
    // Both descriptors close at exec, but the copy dup2 makes on standard output stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return failWith(error, "no pipe");
    std::vector<char*> args = execArguments(argv);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        redirectToNull(STDERR_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    // While the parent holds this write end, the read end never reports end of file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return failWith(error, "no fork");
    }
    const bool ended = readUntilEnd(fds[0], monotonicMs() + timeoutMs, output);
    close(fds[0]);
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    // Also needed after the kill, or the child would stay a zombie.
    waitpid(pid, &status, 0);
    if (!ended) return failWith(error, argv[0] + " timed out");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // A child ended by a signal has no exit code and is reported as -1.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 127) return failWith(error, argv[0] + " could not be run: is it installed?");
    return failWith(error, argv[0] + " failed with status " + std::to_string(code));
}

}  // namespace kaldervine
