// The text console through which all dialogue runs: a terminal (or pipe) for the program,
// a script of typed lines with a recorded transcript for the tests.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace kaldervine {

enum class ConsoleColour { Blue, Black };

constexpr std::size_t kMaxLineLength = 255;  // a typed line keeps at most 255 characters

struct Console;

// Ends the program with the given exit status: restores what the program borrowed and does
// not return. The program's handler exits; a test harness may unwind instead.
using TerminateHandler = void (*)(Console& console, int status);
// Served while the console waits for a typed line (the graphics window's events).
using IdleHandler = void (*)(void* context);
// Sees each scripted line before the program does and may change it; the transcript so far
// ends with the prompt the line answers.
using TypedLineFilter = void (*)(Console& console, std::string& line, void* context);

struct Console {
    // Terminal side: input and output file descriptors, and whether the output is a
    // terminal (only then are colours, clearing and the bell written).
    int inputFd = 0;
    int outputFd = 1;
    bool terminal = false;
    std::string inputBuffer;  // bytes read but not yet consumed
    bool inputClosed = false;

    // Scripted side: when `scripted`, lines come from `typedLines` and output goes to
    // `transcript`, with "[CLEAR]", "[BEEP]", "[BLUE]" and "[BLACK]" recorded as events
    // when `recordEvents` is set.
    bool scripted = false;
    std::deque<std::string> typedLines;
    std::string transcript;
    bool recordEvents = true;
    TypedLineFilter typedLineFilter = nullptr;
    void* typedLineContext = nullptr;

    bool beepWaits = true;  // the n x 30 ms wait of a beep; tests switch it off

    // Exit status used when the typed input runs out: 0 while the main menu waits, a
    // non-zero status inside a dialog (the session was cut short).
    int endOfInputStatus = 3;
    TerminateHandler terminate = nullptr;

    IdleHandler idle = nullptr;
    void* idleContext = nullptr;

    // Read end of the interrupt pipe (catchInterrupts), polled with the input; -1 for none.
    int interruptFd = -1;
};

// A console on the process's standard input and output.
void openStandardConsole(Console& console);
// A console reading the given lines, writing into its transcript; events recorded.
void openScriptedConsole(Console& console, std::deque<std::string> lines);

void clearConsole(Console& console);
void setBackground(Console& console, ConsoleColour colour);
// Gives the terminal back its own colours (the end of the program, or a signal).
void restoreTerminalColours(Console& console);
void writeText(Console& console, std::string_view text);
void writeLine(Console& console, std::string_view text = {});
// One typed line of at most 255 characters: the rest of the line is discarded and a
// trailing carriage return dropped. When the input has ended the terminate handler runs
// with `endOfInputStatus`; if it returns, an empty line is given.
std::string readLine(Console& console);
// The bell of a rejected entry followed by the wait (milliseconds) when `beepWaits`.
void soundBeep(Console& console, int milliseconds);
// Runs the terminate handler (the program ends); an empty handler exits directly.
void terminateProgram(Console& console, int status);

// Catches Ctrl-C (SIGINT), SIGTERM, SIGHUP and SIGQUIT for a console on the terminal. A signal
// that comes while the console waits for a typed line ends the wait: readLine runs the
// terminate handler with 128 + the signal number, so the program closes its window and gives
// the console back on its ordinary way out. A signal at any other moment (the program
// computes), or a second one before the first is served, writes the sequences that set the
// console black, clear it and give back the terminal's colours (on a terminal only), and ends
// the process at once with 128 + the signal number. False when the pipe cannot be made.
bool catchInterrupts(Console& console);

}  // namespace kaldervine
