// The program's entry, the introduction screen, the main menu and the SAVE AND EXIT submenu.
#include "program/program.h"

#include <cstdlib>
#include <string>

#include "commands/autocorrelation_command.h"
#include "commands/command_steps.h"
#include "commands/misspecification_command.h"
#include "commands/plot_spectrum_command.h"
#include "commands/pole_zero_command.h"
#include "dialogs/model_dialog.h"
#include "dialogs/page_parameters.h"
#include "entry/console_entry.h"
#include "files/results_file.h"

namespace kaldervine {
namespace {

// These two values go into console.endOfInputStatus, which is switched as control moves between
// the menu and the dialogues. Zero also keeps reportEnd from writing its line about unsaved
// answers, so an end of input at the menu counts as an ordinary exit.
constexpr int kEndOfInputAtMenu = 0;    // the user closed the input where the menu waited
constexpr int kEndOfInputInDialog = 3;  // the input ran out in the middle of a dialogue
// Blanks before "<RETURN>" on the introduction: it ends with the 78-character lines above it.
constexpr std::size_t kIntroductionReturnColumn = 70;

// The line on standard error of an input that ended inside a dialogue: where, and what the
// run held that no results file has.
void reportEndOfInput(const ProgramState& state, int status) {
    const std::string unsaved = unsavedModels(state);
    std::string line = "the input ended at \"" + awaitedPrompt(state.console) + "\" (exit status " +
                       std::to_string(status) + "); not saved: ";
    line += "the answers typed since the last menu";
    // With nothing unsaved in the models the list stops after the typed answers, without a
    // trailing comma.
    if (!unsaved.empty()) line += ", " + unsaved;
    writeErrorLine(state.console, line);
}

// Why the program ended, on standard error too when that is not the console's own terminal
// (a log, a pipe): the console's copy may be gone with the screen.
void copyClosingLine(Console& console) {
    // With errorOnOutput set the terminal already shows the closing line, and a copy would print
    // it twice.
    if (console.closingLine.empty() || console.errorOnOutput) return;
    // The blanks that indent the line on the console are dropped: with four leading blanks, words
    // is 4 and the copy starts at the fifth character. A line of blanks alone gives npos, which
    // substr would answer with an exception, so it is copied from 0.
    const std::size_t words = console.closingLine.find_first_not_of(' ');
    writeErrorLine(console,
                   console.closingLine.substr(words == std::string_view::npos ? 0 : words));
}

// The ways out that do not come back through the main loop; the console's terminate context
// is the run's state once there is one.
[[noreturn]] void endProgram(Console& console, int status) {
    // The context is null until runProgram has filled in the state, and again once its own endRun
    // is done. In both cases there is no run to close, and only the colours and the closing line
    // remain to be dealt with.
    if (console.terminateContext != nullptr) {
        ProgramState& state = *static_cast<ProgramState*>(console.terminateContext);
        // endRun clears the console, so it comes before reportEnd; lines on standard error that
        // share the terminal would otherwise be wiped.
        endRun(state);
        reportEnd(state, status);
    } else {
        restoreTerminalColours(console);
        writeClosingLine(console);
        copyClosingLine(console);
    }
    // std::exit does not unwind the stack: the console, window and state that are locals of
    // runProgram are not destroyed, which is why endRun has to release the raster explicitly
    // before this point.
    std::exit(status);
}

void writeMenuItem(Console& console, std::string_view item) {
    writeLine(console, item);
    writeLine(console);
}

// The main menu's screen: its seven choices and the request for one.
void showMainMenu(Console& console) {
    clearConsole(console);
    writeLine(console);
    writeLine(console);
    writeLine(console, "    KALDERVINE: Investigating Band-Limited ARMA Processes");
    writeLine(console);
    // The numbers in these texts are tied to the cases of the switch in mainMenu and to the range
    // 1 to 7 it reads; a new entry has to change all three.
    writeMenuItem(console, "         1. Page Parameters");
    writeMenuItem(console, "         2. Specify an ARMA Model");
    writeMenuItem(console, "         3. Plot the Autocovariance Function");
    writeMenuItem(console, "         4. Plot the Spectral Density");
    writeMenuItem(console, "         5. Plot the Pole-Zero Diagram");
    writeMenuItem(console, "         6. Determine the Misspecified Parameters");
    writeMenuItem(console, "         7. SAVE and EXIT");
    writeLine(console, "                      Select a number and press <RETURN>");
}

// Without a display the first figure ends the program: said on the introduction screen,
// with the option that avoids it.
void noteMissingDisplay(Console& console) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // One variable with a non-empty value is enough to suppress the note. A variable that is
        // set but empty counts as missing.
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return;
    }
    // runSession clears the console before the introduction, so text written directly at this
    // point would not survive to be read.
    noteAfterClear(console,
                   "    There is no graphics display (DISPLAY is not set): the first figure will");
    noteAfterClear(console,
                   "    end the program. Start it with --no-window to go on without figures.");
}

}  // namespace

int runProgram(const ProgramStart& start) {
    Console console;
    openStandardConsole(console);
    // Installed before the state exists; endProgram copes with that by testing the context for
    // null.
    console.terminate = endProgram;
    RasterWindow window;
    window.backend = start.noWindow ? RasterBackend::Headless : RasterBackend::Window;
    ProgramState state(console, window);
    state.fitMethod = start.fitMethod;
    // The same option sets the window's backend and this flag, so the two have to stay in
    // agreement.
    state.graphWindow.windowless = start.noWindow;
    state.startModelGiven = start.modelGiven;
    state.startModel = start.model;
    if (!start.noWindow) noteMissingDisplay(console);
    // The state is completely filled in by now, and the handlers for interrupts and stops are
    // installed only afterwards, so an end that they bring about finds a state to close.
    console.terminateContext = &state;
    catchInterrupts(console);
    catchStops(console);
    runSession(state);
    endRun(state);
    // The run is already closed and the state is about to go out of scope. A termination after
    // this must neither call endRun a second time nor follow a dangling pointer.
    console.terminateContext = nullptr;
    return 0;
}

void runSession(ProgramState& state) {
    Console& console = state.console;
    // The dialogue status is the rule for the whole session, the introduction included; mainMenu
    // replaces it only while it waits for a choice.
    console.endOfInputStatus = kEndOfInputInDialog;
    setBackground(console, ConsoleColour::Blue);
    clearConsole(console);
    showIntroduction(console);
    initialiseState(state);
    // This follows initialiseState so that the model from the command line has the last word over
    // whatever the initialisation left there.
    if (state.startModelGiven) state.specifiedModel = state.startModel;
    while (!state.quitRequested) mainMenu(state);
}

void endRun(ProgramState& state) {
    releaseRaster(state.window);
    state.console.idle = nullptr;
    state.console.idleContext = nullptr;
    // A file reported just before the end stays readable with the closing line.
    const std::string notice = takePendingNotice(state.console);
    // The notice was taken out before the screen is cleared and is written only after the colours
    // are restored, so it stays visible and appears in the terminal's own colours.
    setBackground(state.console, ConsoleColour::Black);
    clearConsole(state.console);
    restoreTerminalColours(state.console);
    writeText(state.console, notice);
    writeClosingLine(state.console);
}

void reportEnd(ProgramState& state, int status) {
    // An input that ended at the menu has status 0 and gets no such line; one that ended in a
    // dialogue has status 3 and does.
    if (state.console.inputEnded && status != 0) reportEndOfInput(state, status);
    copyClosingLine(state.console);
}

void showIntroduction(Console& console) {
    writeLine(console);
    writeLine(console);
    writeLine(console, "  KALDERVINE");
    writeLine(console);
    writeLine(console,
              "  This program is for investigating the consequences of an over-rapid sampling");
    // The doubled blanks here and in later lines are padding that brings the text to its right
    // edge at 78 characters.
    writeLine(console,
              "  of a continuous-time process  generated by an ARMA model. It is assumed that");
    writeLine(console,
              "  the forcing function of the model is a band-limited white-noise process with");
    writeLine(console, "  a maximum frequency of pi radians per sample interval.");
    writeLine(console);
    writeLine(console,
              "  The program generates the continuous-time autocovariance function from which");
    writeLine(console,
              "  the discrete-time autocovariances corresponding to a specified sampling rate");
    writeLine(console,
              "  can  be obtained. The autocovariances can be used to obtain the estimates of");
    writeLine(console, "  the parameters of a misspecified ARMA model.");
    writeLine(console);
    writeLine(console,
              "  It may be observed that data that are sampled too rapidly  will be supported");
    writeLine(console,
              "  on a subset of the Nyquist frequency interval and that the resulting process");
    writeLine(console, "  can be represented exactly only via an infinite-order ARMA model.");
    writeLine(console);
    // The 8 characters of "<RETURN>" after 70 blanks end at column 78.
    waitForReturnAtColumn(console, kIntroductionReturnColumn);
}

void mainMenu(ProgramState& state) {
    Console& console = state.console;
    showMainMenu(console);
    // The menu status holds for this one read. It has to be changed back before the switch, or an
    // input running out inside a command would exit with 0 and lose the report of unsaved answers.
    console.endOfInputStatus = kEndOfInputAtMenu;
    std::int16_t choice = readIntegerInRange(console, 1, 7);
    console.endOfInputStatus = kEndOfInputInDialog;
    switch (choice) {
        case 1:
            specifyPageParameters(state);
            break;
        case 2:
            specifyAndListModel(console, state.specifiedModel, state.estimatedModel);
            break;
        case 3:
            plotAutocorrelationCommand(state, state.specifiedModel, state.screenFrame,
                                       state.postscriptFrame, state.spectrumOrdinates,
                                       state.plotScale);
            break;
        case 4:
            plotSpectrumCommand(state, state.specifiedModel, state.screenFrame,
                                state.postscriptFrame, state.spectrumOrdinates, state.plotScale);
            break;
        case 5:
            poleZeroCommand(state, state.specifiedModel, state.estimatedModel, state.screenFrame,
                            state.postscriptFrame);
            break;
        case 6:
            misspecificationCommand(state, state.specifiedModel, state.estimatedModel,
                                    state.screenFrame, state.postscriptFrame,
                                    state.spectrumOrdinates, state.plotScale);
            break;
        // The read is bounded to 1 to 7, so this is choice 7.
        default:
            saveAndExitMenu(state);
            break;
    }
}

// Shows the submenu once and returns to the main loop whatever is chosen, so the main menu
// reappears after a save as well as after choice 2. The dialogue status is in force here: input
// that ends at this prompt is reported with status 3.
void saveAndExitMenu(ProgramState& state) {
    Console& console = state.console;
    clearConsole(console);
    writeLine(console);
    writeLine(console, "    SAVE AND EXIT");
    writeLine(console);
    writeMenuItem(console, "      1. SAVE ARMA Parameters");
    writeMenuItem(console, "      2. RETURN to the Main Menu");
    writeMenuItem(console, "      3. EXIT the Program");
    writeLine(console, "                      Select a number and press RETURN");
    switch (readIntegerInRange(console, 1, 3)) {
        case 1:
            // The saved copies are updated only when the file was written. After a failure they
            // still describe the last successful save.
            if (writeResultsFile(console, state.specifiedModel, state.estimatedModel,
                                 state.sampling)) {
                state.savedSpecified = state.specifiedModel;
                state.savedEstimated = state.estimatedModel;
                state.savedContaminationFraction = state.sampling.contaminationFraction;
            }
            break;
        case 2:
            break;
        default:
            // Only a flag is set: runSession leaves its loop when mainMenu returns, and runProgram
            // then closes the run and returns 0.
            state.quitRequested = true;
            break;
    }
}

}  // namespace kaldervine
