// Ctrl-Z and fg on a terminal: the stop gives the shell its terminal back (its own colours, a
// cleared screen) and stops the program as SIGTSTP does; the continue takes the terminal again
// and redraws what the console showed. The program runs as a job of its own process group on
// a pseudo-terminal, the test standing in for the shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/child_process.h"

namespace kaldervine {
namespace {

constexpr const char* kGivenBack = "\x1b[0m\x1b[2J\x1b[H";
constexpr const char* kTakenAgain = "\x1b[37;44m\x1b[2J\x1b[H";
constexpr const char* kClear = "\x1b[2J\x1b[H";
constexpr const char* kMenuPrompt = "Select a number from 1 to 7 and press <RETURN>";
// The whole menu screen has come when its prompt line has, with the terminal's line end.
constexpr const char* kMenuEnd = "Select a number from 1 to 7 and press <RETURN>\r\n";
constexpr int kWaitMs = 10000;

struct Job {
    pid_t pid = -1;
    int terminal = -1;  // the pseudo-terminal's master: the program's output
    int input = -1;     // the write end of its standard input
    std::string output;
};

// The program in a process group of its own (a job, not orphaned: its parent, this test, is in
// another group of the same session), so that SIGTSTP really stops it.
bool startJob(Job& job) {
    int slave = -1;
    int toChild[2];
    if (::openpty(&job.terminal, &slave, nullptr, nullptr, nullptr) != 0) return false;
    if (::pipe(toChild) != 0) return false;
    job.pid = ::fork();
    if (job.pid == 0) {
        ::setpgid(0, 0);
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
        ::close(toChild[1]);
        ::setenv("TERM", "xterm", 1);
        ::execl(KALDERVINE_BINARY, KALDERVINE_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(slave);
    ::close(toChild[0]);
    job.input = toChild[1];
    return job.pid > 0;
}

// Reads the program's output until `text` has appeared after `from`; false when the time ran out.
bool readUntil(Job& job, const std::string& text, std::size_t from = 0) {
    const long long deadline = monotonicMs() + kWaitMs;
    while (job.output.find(text, from) == std::string::npos) {
        if (monotonicMs() > deadline) return false;
        pollfd p{job.terminal, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(job.terminal, buffer, sizeof buffer);
        if (n <= 0) return false;
        job.output.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void type(Job& job, const std::string& text) {
    ssize_t n = ::write(job.input, text.data(), text.size());
    (void)n;
}

// The stop as the shell sees it: true when the job stopped on SIGTSTP.
bool stoppedBySigtstp(pid_t pid) {
    int raw = 0;
    if (::waitpid(pid, &raw, WUNTRACED) != pid) return false;
    return WIFSTOPPED(raw) && WSTOPSIG(raw) == SIGTSTP;
}

int finish(Job& job) {
    ::close(job.input);
    readUntil(job, kGivenBack, job.output.size());
    int raw = 0;
    ::waitpid(job.pid, &raw, 0);
    ::close(job.terminal);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(JobControl, CtrlZGivesTheTerminalBackAndFgRedrawsTheScreen) {
    Job job;
    ASSERT_TRUE(startJob(job));
    type(job, "\n");
    ASSERT_TRUE(readUntil(job, kMenuEnd)) << job.output;
    const std::size_t beforeStop = job.output.size();

    ::kill(job.pid, SIGTSTP);
    ASSERT_TRUE(stoppedBySigtstp(job.pid)) << "stopped as SIGTSTP stops";
    ASSERT_TRUE(readUntil(job, kGivenBack, beforeStop));
    EXPECT_EQ(job.output.substr(beforeStop), kGivenBack) << "the terminal's own colours, cleared";

    // The menu's screen: what was written after its clear, up to the stop.
    const std::size_t menuStart = job.output.rfind(kClear, beforeStop);
    ASSERT_NE(menuStart, std::string::npos);
    const std::string menu = job.output.substr(menuStart, beforeStop - menuStart);
    EXPECT_NE(menu.find("KALDERVINE: Investigating Band-Limited ARMA Processes"),
              std::string::npos);

    const std::size_t beforeContinue = job.output.size();
    ::kill(job.pid, SIGCONT);
    ASSERT_TRUE(readUntil(job, menu, beforeContinue)) << job.output.substr(beforeContinue);
    EXPECT_EQ(job.output.substr(beforeContinue), std::string("\x1b[37;44m") + menu)
        << "blue again, cleared, and the menu written anew";

    // The program goes on as before.
    type(job, "7\n3\n");
    EXPECT_EQ(finish(job), 0);
}

// A stop again and again, and one while a dialogue waits: each continue redraws that screen.
TEST(JobControl, EveryStopAndContinueRedrawsTheScreenOfTheMoment) {
    Job job;
    ASSERT_TRUE(startJob(job));
    const std::string question = "Are there any poles Y/N?\r\n";  // the whole line
    type(job, "\n2\n");
    ASSERT_TRUE(readUntil(job, question)) << job.output;
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = job.output.size();
        ::kill(job.pid, SIGTSTP);
        ASSERT_TRUE(stoppedBySigtstp(job.pid)) << round;
        ::kill(job.pid, SIGCONT);
        ASSERT_TRUE(readUntil(job, question, before)) << round;
        EXPECT_TRUE(job.output.substr(before).starts_with(std::string(kGivenBack) + kTakenAgain))
            << round;
        EXPECT_EQ(job.output.find(kMenuPrompt, before), std::string::npos)
            << "only the screen since the last clear: " << round;
    }
    EXPECT_EQ(finish(job), 3) << "the input ended inside the dialogue";
}

}  // namespace
}  // namespace kaldervine
