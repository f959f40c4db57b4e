// The built program as a child process typed to line by line.
#include "support/interactive_binary.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/child_process.h"

namespace kaldervine::testing {

bool startInteractive(InteractiveBinary& program, const std::string& outputPath,
                      const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments) {
    // argv is built before the fork: the child only calls what is safe after it.
    std::vector<char*> argv{const_cast<char*>(KALDERVINE_BINARY)};
    // The pointers refer to the caller's strings, which outlive the call; the child has its own
    // copy of that memory after the fork.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int toChild[2];
    if (pipe(toChild) != 0) return false;
    program.outputPath = outputPath;
    program.pid = fork();
    if (program.pid == 0) {
        int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int none = open("/dev/null", O_WRONLY);
        // Status 126 tells a failed redirection from a failed `execv`, which ends with 127;
        // `finishInteractive` passes on either number.
        if (out < 0 || none < 0) _exit(126);
        dup2(toChild[0], STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(none, STDERR_FILENO);
        // If the child kept this write end, its standard input would never reach end of file after
        // the parent closes its own end.
        close(toChild[1]);
        for (const auto& pair : environment) putenv(const_cast<char*>(pair.c_str()));
        execv(KALDERVINE_BINARY, argv.data());
        _exit(127);
    }
    close(toChild[0]);
    if (program.pid < 0) {
        close(toChild[1]);
        return false;
    }
    // Writing to a child that has ended would otherwise kill the test process; now `write` fails
    // and `typeLines` stops. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    program.input = toChild[1];
    return true;
}

void typeLines(InteractiveBinary& program, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        // A pipe may take only part of the text, so the loop goes on from the first byte not yet
        // sent.
        ssize_t n = write(program.input, text.data() + sent, text.size() - sent);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

int finishInteractive(InteractiveBinary& program, int timeoutMs) {
    // The close comes before the wait because a program still reading its input needs the end of
    // file to finish.
    if (program.input >= 0) close(program.input);
    program.input = -1;
    if (program.pid <= 0) return -1;
    const long long deadline = monotonicMs() + timeoutMs;
    int raw = 0;
    while (waitpid(program.pid, &raw, WNOHANG) == 0) {
        if (monotonicMs() > deadline) {
            kill(program.pid, SIGKILL);
            // After the kill, this blocking wait collects the child so that no zombie remains.
            waitpid(program.pid, &raw, 0);
            program.pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    program.pid = -1;
    // A death by signal is reported as in a shell: SIGABRT, number 6, gives 134. With `pid` reset,
    // a second call returns -1 without waiting.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace kaldervine::testing
