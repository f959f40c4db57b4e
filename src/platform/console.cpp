// The text console on a terminal or a pipe, and its scripted form for the tests. Escape
// sequences and the bell are written only to a terminal, so a piped transcript is plain text.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/console_signals.h"
#include "platform/full_write.h"

namespace kaldervine {
namespace {

constexpr std::string_view kClearSequence = "\x1b[2J\x1b[H";
constexpr std::string_view kBlueSequence = "\x1b[37;44m";   // light grey on blue
constexpr std::string_view kBlackSequence = "\x1b[37;40m";  // light grey on black
// The terminal's own colours, and a screen cleared in them (a light theme is not left black).
constexpr std::string_view kResetSequence = "\x1b[0m\x1b[2J\x1b[H";
constexpr int kIdleIntervalMs = 15;  // how often the window is served while a line is awaited

// The signal handed to the wait ends the program; true when one was (and the terminate
// handler returned, as a test's may not).
bool serveInterrupt(Console& console) {
    const int signalNumber = pendingInterrupt();
    if (signalNumber == 0) return false;
    terminateProgram(console, 128 + signalNumber);
    return true;
}

// A closed console has nothing more to be told: what fails to be written is let go.
void writeToConsole(const Console& console, std::string_view bytes) {
    (void)writeAllBytes(console.outputFd, bytes);
}

// Keeps what the terminal shows for a redraw; an old front part beyond the limit has long
// scrolled away.
void recordOnScreen(Console& console, std::string_view text) {
    if (!console.terminal || console.scripted) return;
    console.screen.append(text);
    if (console.screen.size() > kScreenRecordLimit) {
        console.screen.erase(0, console.screen.size() - kScreenRecordLimit / 2);
    }
}

std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Follows the text line by line, for awaitedPrompt.
void followWords(Console& console, std::string_view text) {
    std::size_t end = text.find('\n');
    while (end != std::string_view::npos) {
        console.lineInProgress.append(text.substr(0, end));
        const std::string_view words = withoutBlanks(console.lineInProgress);
        if (!words.empty()) console.lastWords.assign(words);
        console.lineInProgress.clear();
        text.remove_prefix(end + 1);
        end = text.find('\n');
    }
    if (console.lineInProgress.size() < kMaxLineLength) console.lineInProgress.append(text);
}

void emit(Console& console, std::string_view text) {
    followWords(console, text);
    if (console.scripted) {
        console.transcript.append(text);
    } else {
        writeToConsole(console, text);
        recordOnScreen(console, text);
    }
}

std::string_view backgroundSequence(ConsoleColour colour) {
    return colour == ConsoleColour::Blue ? kBlueSequence : kBlackSequence;
}

// After a stop the shell has had the terminal: our colour, a clear, and the screen again.
void takeTerminalAgain(Console& console) {
    if (!takeContinued() || !console.terminal) return;
    writeToConsole(console, backgroundSequence(console.background));
    writeToConsole(console, kClearSequence);
    writeToConsole(console, console.screen);
}

void emitControl(Console& console, std::string_view sequence, std::string_view event) {
    if (console.scripted) {
        if (console.recordEvents) console.transcript.append(event);
    } else if (console.terminal) {
        writeToConsole(console, sequence);
    }
}

std::string boundedLine(std::string line, std::size_t limit) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limit) line.resize(limit);
    return line;
}

// The input has ended: the program ends with the status of where it waited.
std::string endOfInput(Console& console) {
    console.inputEnded = true;
    terminateProgram(console, console.endOfInputStatus);
    return {};
}

// Reads more bytes into the buffer; false when the input has ended.
// While a window is on show its events are served between polls; a signal handed through the
// interrupt pipe ends the wait.
bool fillInputBuffer(Console& console) {
    char chunk[4096];
    while (true) {
        if (console.idle != nullptr && console.idle(console.idleContext)) {
            console.inputBuffer.push_back('\n');
            return true;
        }
        pollfd descriptors[2] = {{console.inputFd, POLLIN, 0}, {console.interruptFd, POLLIN, 0}};
        nfds_t count = console.interruptFd >= 0 ? 2 : 1;
        markWaitingForLine(true);
        int ready = ::poll(descriptors, count, console.idle != nullptr ? kIdleIntervalMs : -1);
        markWaitingForLine(false);
        // The pipe only wakes the poll; emptied before the flags are read, no flag is missed.
        if (count == 2 && (descriptors[1].revents & POLLIN) != 0) drainSignalPipe(console);
        if (serveInterrupt(console)) return false;
        takeTerminalAgain(console);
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

// A standard descriptor closed at the start (`kaldervine <&-`) would be taken by the next file
// opened, the signal pipe or a saved figure: /dev/null stands in, so that a closed input
// reads as ended and a closed output swallows the text.
void fillClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open.
        (void)::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

}  // namespace

bool termTakesEscapes(const char* term) {
    if (term == nullptr || *term == '\0') return false;
    return std::string_view(term) != "dumb";
}

void openStandardConsole(Console& console) {
    fillClosedStandardDescriptors();
    console.inputFd = STDIN_FILENO;
    console.outputFd = STDOUT_FILENO;
    console.terminal = ::isatty(STDOUT_FILENO) == 1 && termTakesEscapes(std::getenv("TERM"));
    console.inputEchoed = ::isatty(STDIN_FILENO) == 1;
    struct stat output {};
    struct stat error {};
    console.errorOnOutput = ::fstat(STDOUT_FILENO, &output) == 0 &&
                            ::fstat(STDERR_FILENO, &error) == 0 && output.st_dev == error.st_dev &&
                            output.st_ino == error.st_ino;
    console.scripted = false;
}

void openScriptedConsole(Console& console, std::deque<std::string> lines) {
    console.scripted = true;
    console.terminal = false;
    console.typedLines = std::move(lines);
    console.transcript.clear();
    console.beepWaits = false;
}

void clearConsole(Console& console) {
    emitControl(console, kClearSequence, "[CLEAR]\n");
    console.screen.clear();
    writeText(console, takePendingNotice(console));
}

void noteAfterClear(Console& console, std::string_view line) {
    console.pendingNotice.append(line);
    console.pendingNotice.append("\n");
}

std::string takePendingNotice(Console& console) {
    std::string notice;
    notice.swap(console.pendingNotice);
    return notice;
}

void setBackground(Console& console, ConsoleColour colour) {
    console.background = colour;
    emitControl(console, backgroundSequence(colour),
                colour == ConsoleColour::Blue ? "[BLUE]" : "[BLACK]");
}

void restoreTerminalColours(Console& console) {
    emitControl(console, kResetSequence, "");
    console.screen.clear();
}

void writeClosingLine(Console& console) {
    if (!console.closingLine.empty()) writeLine(console, console.closingLine);
}

void writeText(Console& console, std::string_view text) {
    emit(console, text);
}

void writeLine(Console& console, std::string_view text) {
    emit(console, text);
    emit(console, "\n");
}

std::string readLine(Console& console, std::size_t limit) {
    if (console.scripted) {
        if (console.typedLines.empty()) return endOfInput(console);
        std::string line = std::move(console.typedLines.front());
        console.typedLines.pop_front();
        if (console.typedLineFilter != nullptr) {
            console.typedLineFilter(console, line, console.typedLineContext);
        }
        return boundedLine(std::move(line), limit);
    }
    serveInterrupt(console);  // one that came while the last line was being answered
    takeTerminalAgain(console);
    while (true) {
        std::size_t end = console.inputBuffer.find('\n');
        if (end != std::string::npos) {
            std::string line = console.inputBuffer.substr(0, end + 1);
            console.inputBuffer.erase(0, end + 1);
            if (console.inputEchoed) recordOnScreen(console, line);
            line.pop_back();
            return boundedLine(std::move(line), limit);
        }
        if (!console.inputClosed && fillInputBuffer(console)) continue;
        console.inputClosed = true;
        if (!console.inputBuffer.empty()) {  // a last line without its line end
            std::string line = std::move(console.inputBuffer);
            console.inputBuffer.clear();
            return boundedLine(std::move(line), limit);
        }
        return endOfInput(console);
    }
}

std::string awaitedPrompt(const Console& console) {
    if (!console.promptElsewhere.empty()) return std::string(console.promptElsewhere);
    const std::string_view unfinished = withoutBlanks(console.lineInProgress);
    return std::string(unfinished.empty() ? std::string_view(console.lastWords) : unfinished);
}

void writeErrorLine(Console& console, std::string_view text) {
    std::string line = "kaldervine: ";
    line.append(text);
    line.push_back('\n');
    if (console.scripted) {
        console.errorTranscript.append(line);
    } else {
        (void)writeAllBytes(console.errorFd, line);
    }
}

void soundBeep(Console& console, int milliseconds) {
    emitControl(console, "\a", "[BEEP]");
    // Only a bell that is heard is waited for: a rejected line of a piped answer file is not.
    if (console.beepWaits && milliseconds > 0 && console.terminal && !console.scripted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void terminateProgram(Console& console, int status) {
    if (console.terminate != nullptr) {
        console.terminate(console, status);
        return;
    }
    std::exit(status);
}

}  // namespace kaldervine
