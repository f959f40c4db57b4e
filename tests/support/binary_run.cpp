// Runs the built program in a child process with its standard streams on pipes or on a
// pseudo-terminal.
#include "support/binary_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace kaldervine::testing {
namespace {

// The terminal of a terminal run, whatever the tests' own environment has (CI may have no TERM);
// the options may name another or remove it.
char kTerminalType[] = "TERM=xterm";

[[noreturn]] void execProgram(const BinaryOptions& options) {
    if (options.terminal) putenv(kTerminalType);
    for (const auto& pair : options.environment) putenv(const_cast<char*>(pair.c_str()));
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
        _exit(126);
    std::vector<char*> argv{const_cast<char*>(KALDERVINE_BINARY)};
    for (const auto& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(KALDERVINE_BINARY, argv.data());
    _exit(127);
}

int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

BinaryRun runBinary(const std::string& input, const BinaryOptions& options) {
    BinaryRun run;
    int toChild[2];
    int fromChild[2] = {-1, -1};
    int errorFromChild[2] = {-1, -1};
    if (pipe(toChild) != 0) return run;
    int master = -1;
    pid_t pid;
    if (options.terminal) {
        pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            close(toChild[1]);
            execProgram(options);
        }
    } else {
        if (pipe(fromChild) != 0) return run;
        if (options.separateError && pipe(errorFromChild) != 0) return run;
        pid = fork();
        if (pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            if (options.separateError) {
                dup2(errorFromChild[1], STDERR_FILENO);
                close(errorFromChild[0]);
            }
            close(toChild[1]);
            close(fromChild[0]);
            if (options.closedInput) close(STDIN_FILENO);
            execProgram(options);
        }
        close(fromChild[1]);
        master = fromChild[0];
        if (options.separateError) close(errorFromChild[1]);
    }
    close(toChild[0]);
    signal(SIGPIPE, SIG_IGN);
    std::size_t sent = 0;
    bool signalled = options.signalAfterOutput == 0;
    std::size_t reactionFrom = std::string::npos;  // where the output after beforeSignal begins
    if (signalled || options.signalWhen.empty()) {
        // Everything typed at once, then the end of input.
        while (sent < input.size()) {
            ssize_t n = write(toChild[1], input.data() + sent, input.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        if (signalled) close(toChild[1]);
    } else {
        // Typed, but the input stays open so the program waits for more.
        ssize_t n = write(toChild[1], input.data(), input.size());
        (void)n;
    }
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
    char buffer[4096];
    while (true) {
        pollfd descriptor{master, POLLIN, 0};
        int ready = poll(&descriptor, 1, 50);
        if (ready > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;  // the child is gone (EIO on a terminal, EOF on a pipe)
            run.output.append(buffer, static_cast<std::size_t>(n));
            if (!signalled && reactionFrom == std::string::npos &&
                run.output.find(options.signalWhen) != std::string::npos) {
                if (options.beforeSignal) options.beforeSignal();
                reactionFrom = run.output.size();
            }
            if (!signalled && reactionFrom != std::string::npos &&
                (options.signalAfterReaction.empty() ||
                 run.output.find(options.signalAfterReaction, reactionFrom) != std::string::npos)) {
                kill(pid, options.signalAfterOutput);
                signalled = true;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (options.separateError) {
        // The child is gone: what it wrote to standard error is all in the pipe.
        ssize_t n;
        while ((n = read(errorFromChild[0], buffer, sizeof buffer)) > 0)
            run.errorOutput.append(buffer, static_cast<std::size_t>(n));
        close(errorFromChild[0]);
    }
    close(master);
    close(toChild[1]);
    run.exitStatus = statusOf(raw);
    return run;
}

}  // namespace kaldervine::testing
