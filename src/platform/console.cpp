// The text console on a terminal or a pipe, and its scripted form for the tests. Escape
// sequences and the bell are written only to a terminal, so a piped transcript is plain text.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace kaldervine {
namespace {

constexpr std::string_view kClearSequence = "\x1b[2J\x1b[H";
constexpr std::string_view kBlueSequence = "\x1b[37;44m";   // light grey on blue
constexpr std::string_view kBlackSequence = "\x1b[37;40m";  // light grey on black
// The terminal's own colours, and a screen cleared in them (a light theme is not left black).
constexpr std::string_view kResetSequence = "\x1b[0m\x1b[2J\x1b[H";
constexpr int kIdleIntervalMs = 15;  // how often the window is served while a line is awaited

// The interrupt handler's state: only what an async-signal-safe handler may touch.
volatile std::sig_atomic_t waitingForLine = 0;  // the console is in its wait for a line
volatile std::sig_atomic_t pendingSignal = 0;   // handed to the wait, not yet served
int interruptWriteFd = -1;
int interruptOutputFd = -1;
bool interruptOnTerminal = false;
// Black, cleared, then the terminal's own colours (kBlackSequence, kClearSequence,
// kResetSequence), as one write.
constexpr char kInterruptRestore[] = "\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H";

void onInterrupt(int signalNumber) {
    if (waitingForLine != 0 && pendingSignal == 0) {
        pendingSignal = signalNumber;
        char byte = 1;
        ssize_t ignored = ::write(interruptWriteFd, &byte, 1);
        (void)ignored;
        return;
    }
    if (interruptOnTerminal) {
        ssize_t ignored = ::write(interruptOutputFd, kInterruptRestore, sizeof kInterruptRestore - 1);
        (void)ignored;
    }
    ::_exit(128 + signalNumber);
}

// The signal handed to the wait, once; 0 when none came.
int takeInterrupt(Console& console) {
    if (console.interruptFd < 0 || pendingSignal == 0) return 0;
    char bytes[16];
    while (::read(console.interruptFd, bytes, sizeof bytes) > 0) {
    }
    return pendingSignal;
}

// Ends the program for a signal handed to the wait; true when one was (and the handler
// returned, as a test's may not).
bool serveInterrupt(Console& console) {
    int signalNumber = takeInterrupt(console);
    if (signalNumber == 0) return false;
    terminateProgram(console, 128 + signalNumber);
    return true;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a closed console: nothing more can be said
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void emit(Console& console, std::string_view text) {
    if (console.scripted) {
        console.transcript.append(text);
    } else {
        writeAll(console.outputFd, text);
    }
}

void emitControl(Console& console, std::string_view sequence, std::string_view event) {
    if (console.scripted) {
        if (console.recordEvents) console.transcript.append(event);
    } else if (console.terminal) {
        writeAll(console.outputFd, sequence);
    }
}

std::string boundedLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    return line;
}

// Reads more bytes into the buffer; false when the input has ended.
// While a window is on show its events are served between polls; a signal handed through the
// interrupt pipe ends the wait.
bool fillInputBuffer(Console& console) {
    char chunk[4096];
    while (true) {
        if (console.idle != nullptr) console.idle(console.idleContext);
        pollfd descriptors[2] = {{console.inputFd, POLLIN, 0}, {console.interruptFd, POLLIN, 0}};
        nfds_t count = console.interruptFd >= 0 ? 2 : 1;
        waitingForLine = 1;
        int ready = ::poll(descriptors, count, console.idle != nullptr ? kIdleIntervalMs : -1);
        waitingForLine = 0;
        if (serveInterrupt(console)) return false;
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        if (ready < 0) return false;
        if ((descriptors[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        ssize_t bytesRead = ::read(console.inputFd, chunk, sizeof chunk);
        if (bytesRead < 0 && errno == EINTR) continue;
        if (bytesRead <= 0) return false;
        console.inputBuffer.append(chunk, static_cast<std::size_t>(bytesRead));
        return true;
    }
}

}  // namespace

void openStandardConsole(Console& console) {
    console.inputFd = STDIN_FILENO;
    console.outputFd = STDOUT_FILENO;
    console.terminal = ::isatty(STDOUT_FILENO) == 1;
    console.scripted = false;
}

void openScriptedConsole(Console& console, std::deque<std::string> lines) {
    console.scripted = true;
    console.terminal = false;
    console.typedLines = std::move(lines);
    console.transcript.clear();
    console.beepWaits = false;
}

void clearConsole(Console& console) { emitControl(console, kClearSequence, "[CLEAR]\n"); }

void setBackground(Console& console, ConsoleColour colour) {
    if (colour == ConsoleColour::Blue) {
        emitControl(console, kBlueSequence, "[BLUE]");
    } else {
        emitControl(console, kBlackSequence, "[BLACK]");
    }
}

void restoreTerminalColours(Console& console) { emitControl(console, kResetSequence, ""); }

void writeText(Console& console, std::string_view text) { emit(console, text); }

void writeLine(Console& console, std::string_view text) {
    emit(console, text);
    emit(console, "\n");
}

std::string readLine(Console& console) {
    if (console.scripted) {
        if (console.typedLines.empty()) {
            terminateProgram(console, console.endOfInputStatus);
            return {};
        }
        std::string line = std::move(console.typedLines.front());
        console.typedLines.pop_front();
        if (console.typedLineFilter != nullptr) {
            console.typedLineFilter(console, line, console.typedLineContext);
        }
        return boundedLine(std::move(line));
    }
    serveInterrupt(console);  // one that came while the last line was being answered
    while (true) {
        std::size_t end = console.inputBuffer.find('\n');
        if (end != std::string::npos) {
            std::string line = console.inputBuffer.substr(0, end);
            console.inputBuffer.erase(0, end + 1);
            return boundedLine(std::move(line));
        }
        if (!console.inputClosed && fillInputBuffer(console)) continue;
        console.inputClosed = true;
        if (!console.inputBuffer.empty()) {  // a last line without its line end
            std::string line = std::move(console.inputBuffer);
            console.inputBuffer.clear();
            return boundedLine(std::move(line));
        }
        terminateProgram(console, console.endOfInputStatus);
        return {};
    }
}

void soundBeep(Console& console, int milliseconds) {
    emitControl(console, "\a", "[BEEP]");
    if (console.beepWaits && milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

bool catchInterrupts(Console& console) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    console.interruptFd = ends[0];
    interruptWriteFd = ends[1];
    interruptOutputFd = console.outputFd;
    interruptOnTerminal = console.terminal;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&action.sa_mask, signalNumber);  // one handler at a time
    }
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    return true;
}

void terminateProgram(Console& console, int status) {
    if (console.terminate != nullptr) {
        console.terminate(console, status);
        return;
    }
    std::exit(status);
}

}  // namespace kaldervine
