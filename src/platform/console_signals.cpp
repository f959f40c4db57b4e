// The signals of a console on a terminal: interrupts (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) that end
// the program, and the stop (Ctrl-Z) and continue of job control. Every handler is
// async-signal-safe: it writes fixed bytes, sets flags and wakes the console's poll by a pipe.
#include "platform/console_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/exit_cleanup.h"

namespace kaldervine {
namespace {

volatile std::sig_atomic_t waitingForLine = 0;  // the console is in its wait for a line
volatile std::sig_atomic_t pendingSignal = 0;   // handed to the wait, not yet served
volatile std::sig_atomic_t continued = 0;       // continued after a stop, not yet redrawn
int signalWriteFd = -1;
int signalOutputFd = -1;
bool signalOnTerminal = false;
// Black, cleared, then the terminal's own colours, as one write.
constexpr char kInterruptRestore[] = "\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H";
// The terminal's own colours on a cleared screen: the shell gets its terminal back.
constexpr char kStopRestore[] = "\x1b[0m\x1b[2J\x1b[H";

void writeFixed(const char* bytes, std::size_t size) {
    ssize_t ignored = ::write(signalOutputFd, bytes, size);
    (void)ignored;
}

void wakeTheWait() {
    char byte = 1;
    ssize_t ignored = ::write(signalWriteFd, &byte, 1);
    (void)ignored;
}

void onInterrupt(int signalNumber) {
    if (waitingForLine != 0 && pendingSignal == 0) {
        pendingSignal = signalNumber;
        wakeTheWait();
        return;
    }
    removeExitFile();
    if (signalOnTerminal) writeFixed(kInterruptRestore, sizeof kInterruptRestore - 1);
    ::_exit(128 + signalNumber);
}

// Ctrl-Z: the terminal given back, then the stop the shell expects (SIGTSTP with its default
// action). Execution resumes here on SIGCONT; in an orphaned process group the kernel discards
// the stop and it resumes at once. Either way the console is taken again.
void onStop(int) {
    const int savedErrno = errno;
    writeFixed(kStopRestore, sizeof kStopRestore - 1);
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGTSTP, &standard, &ours);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &stop, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    continued = 1;
    wakeTheWait();
    errno = savedErrno;
}

// SIGCONT without our stop (kill -STOP, then kill -CONT): the screen may have been drawn over.
void onContinue(int) {
    const int savedErrno = errno;
    continued = 1;
    wakeTheWait();
    errno = savedErrno;
}

void install(int signalNumber, void (*handler)(int), const sigset_t& mask) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = mask;
    ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

bool catchInterrupts(Console& console) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    console.interruptFd = ends[0];
    signalWriteFd = ends[1];
    signalOutputFd = console.outputFd;
    signalOnTerminal = console.terminal;
    sigset_t mask;
    sigemptyset(&mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&mask, signalNumber);  // one handler at a time
    }
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        install(signalNumber, onInterrupt, mask);
    }
    return true;
}

bool catchStops(Console& console) {
    if (!console.terminal || console.scripted || console.interruptFd < 0) return false;
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, SIGCONT);  // served once the stop handler has taken the console again
    install(SIGTSTP, onStop, mask);
    sigemptyset(&mask);
    install(SIGCONT, onContinue, mask);
    return true;
}

void markWaitingForLine(bool waiting) {
    waitingForLine = waiting ? 1 : 0;
}

void drainSignalPipe(const Console& console) {
    if (console.interruptFd < 0) return;
    char bytes[16];
    while (::read(console.interruptFd, bytes, sizeof bytes) > 0) {
    }
}

int pendingInterrupt() {
    return pendingSignal;
}

bool takeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

}  // namespace kaldervine
