// The text console on a terminal or a pipe, and its scripted form for the tests. Escape
// sequences and the bell are written only to a terminal, so a piped transcript is plain text.
#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
bool fillInputBuffer(Console& console) {
    char chunk[4096];
    while (true) {
        if (console.idle != nullptr) {
            console.idle(console.idleContext);
            pollfd descriptor{console.inputFd, POLLIN, 0};
            int ready = ::poll(&descriptor, 1, kIdleIntervalMs);
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        }
        ssize_t count = ::read(console.inputFd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        console.inputBuffer.append(chunk, static_cast<std::size_t>(count));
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

void terminateProgram(Console& console, int status) {
    if (console.terminate != nullptr) {
        console.terminate(console, status);
        return;
    }
    std::exit(status);
}

}  // namespace kaldervine
