// The text console through which all dialogue runs: a terminal (or pipe) for the program,
// a script of typed lines with a recorded transcript for the tests.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace kaldervine {

enum class ConsoleColour { Blue, Black };

constexpr std::size_t kMaxLineLength = 255;        // a typed line keeps at most 255 characters
constexpr std::size_t kMaxNameLength = 4096;       // a typed file name: the system's PATH_MAX
constexpr std::size_t kScreenRecordLimit = 16384;  // far more than a terminal shows at once

struct Console;

// Ends the program with the given exit status: restores what the program borrowed and does
// not return. The program's handler exits; a test harness may unwind instead.
using TerminateHandler = void (*)(Console& console, int status);
// Served while the console waits for a typed line (the graphics window's events). True when
// the user ended the line elsewhere (RETURN in the window): the wait ends as if RETURN had
// been typed on the console.
using IdleHandler = bool (*)(void* context);
// Sees each scripted line before the program does and may change it; the transcript so far
// ends with the prompt the line answers.
using TypedLineFilter = void (*)(Console& console, std::string& line, void* context);

struct Console {
    // Terminal side: input and output file descriptors, and whether the output is a terminal
    // that takes escape sequences (only then are colours, clearing and the bell written; a
    // TERM of "dumb", or none, gets plain text).
    int inputFd = 0;
    int outputFd = 1;
    int errorFd = 2;             // standard error: the lines that must outlive the screen
    bool errorOnOutput = false;  // standard error is the very file (terminal) of the output
    bool terminal = false;
    bool inputEchoed = false;  // the input is a terminal, which shows the typed lines itself
    std::string inputBuffer;   // bytes read but not yet consumed
    bool inputClosed = false;
    // Set once readLine has found the input ended, before the terminate handler runs.
    bool inputEnded = false;
    // The last line of text written that was not blank, without its margins, and the part of
    // the line being written now: the prompt that an answer is awaited for.
    std::string lastWords;
    std::string lineInProgress;
    // A prompt shown elsewhere (in the graphics window) while the console waits for its line.
    std::string_view promptElsewhere;
    // What a terminal shows since it was last cleared: the text written and the typed lines
    // it echoed, for the redraw after a stop. Kept to its last kScreenRecordLimit bytes.
    std::string screen;
    ConsoleColour background = ConsoleColour::Black;
    // A line written on the way out after the console has been given back (black, cleared,
    // the terminal's own colours), so that it stays readable: why the program ended.
    std::string_view closingLine;
    // Lines written after the next clear: a report that comes just before a screen is
    // cleared (a file written, and then the menu) would otherwise vanish unread.
    std::string pendingNotice;

    // Scripted side: when `scripted`, lines come from `typedLines` and output goes to
    // `transcript`, with "[CLEAR]", "[BEEP]", "[BLUE]" and "[BLACK]" recorded as events
    // when `recordEvents` is set.
    bool scripted = false;
    std::deque<std::string> typedLines;
    std::string transcript;
    std::string errorTranscript;  // what a scripted console's writeErrorLine wrote
    bool recordEvents = true;
    TypedLineFilter typedLineFilter = nullptr;
    void* typedLineContext = nullptr;

    bool beepWaits = true;  // the n x 30 ms wait of a beep; tests switch it off

    // Exit status used when the typed input runs out: 0 while the main menu waits, a
    // non-zero status inside a dialog (the session was cut short).
    int endOfInputStatus = 3;
    TerminateHandler terminate = nullptr;
    // What the terminate handler ends (the program's run, so that every way out gives back
    // what the run borrowed); the console only keeps it for the handler.
    void* terminateContext = nullptr;

    IdleHandler idle = nullptr;
    void* idleContext = nullptr;

    // Read end of the interrupt pipe (catchInterrupts), polled with the input; -1 for none.
    int interruptFd = -1;
};

// Whether a terminal of this TERM takes escape sequences: any name but "dumb"; none (null or
// empty) does not.
bool termTakesEscapes(const char* term);
// A console on the process's standard input and output; escape sequences only when the
// output is a terminal and TERM (termTakesEscapes) allows them. A standard descriptor closed
// at the start is opened on /dev/null first: a closed input then reads as ended.
void openStandardConsole(Console& console);
// A console reading the given lines, writing into its transcript; events recorded.
void openScriptedConsole(Console& console, std::deque<std::string> lines);

void clearConsole(Console& console);
void setBackground(Console& console, ConsoleColour colour);
// Gives the terminal back its own colours (the end of the program, or a signal).
void restoreTerminalColours(Console& console);
// Adds a line to be written after the next clear of the console.
void noteAfterClear(Console& console, std::string_view line);
// The lines noted for after the next clear, and none left noted.
std::string takePendingNotice(Console& console);
// Writes `closingLine`, if one was given, as the program's last words.
void writeClosingLine(Console& console);
void writeText(Console& console, std::string_view text);
void writeLine(Console& console, std::string_view text = {});
// A line on standard error (scripted: appended to `errorTranscript`), "kaldervine: " first.
void writeErrorLine(Console& console, std::string_view text);
// One typed line of at most `limit` characters: the rest of the line is discarded and a
// trailing carriage return dropped. When the input has ended `inputEnded` is set and the
// terminate handler runs with `endOfInputStatus`; if it returns, an empty line is given.
std::string readLine(Console& console, std::size_t limit = kMaxLineLength);
// The prompt the console waits at: `promptElsewhere` when set, else the unfinished line
// written last, else the last line written that was not blank, without its leading and
// trailing blanks.
std::string awaitedPrompt(const Console& console);
// The bell of a rejected entry followed by the wait (milliseconds) when `beepWaits` and the
// bell is written (a terminal that takes escape sequences); no wait otherwise.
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
// Job control for a console on a terminal that takes escape sequences (after catchInterrupts,
// whose pipe it shares): Ctrl-Z (SIGTSTP) gives the terminal back (its own colours, cleared)
// and stops the program as the shell expects; on continue (fg, or any SIGCONT) the console's
// wait for a line takes it again: the background colour, a clear and the screen record
// written anew. False (nothing installed) for any other console.
bool catchStops(Console& console);

}  // namespace kaldervine
