// A program state prepared for one analysis command.
#include "support/command_session.h"

#include <gtest/gtest.h>

#include "commands/autocorrelation_command.h"
#include "commands/command_steps.h"
#include "commands/misspecification_command.h"
#include "commands/plot_spectrum_command.h"
#include "commands/pole_zero_command.h"
#include "dialogs/model_dialog.h"
#include "dialogs/page_parameters.h"
#include "dialogs/sampling_dialog.h"

namespace kaldervine::testing {

// Brings a program state to the point where an analysis command can run, then runs single commands
// on it. prepare goes first when a command needs page parameters and a model: it answers those two
// dialogs through the same console that the commands read later. Each run function hands
// runDialogue a lambda that captures nothing and works on the state it is given, so what one
// command changes there is seen by the next.
void CommandSession::prepare(bool postscript, const std::deque<std::string>& model) {
    std::deque<std::string> ahead = joined({pageLines(postscript), model, {""}});
    // Inserted at the front, so the lines given to the constructor stay queued, in order, for the
    // command under test.
    console.typedLines.insert(console.typedLines.begin(), ahead.begin(), ahead.end());
    // Anything but -1 means the dialogs did not come back, for example 3 when the model lines are
    // too few; the test is marked failed but goes on.
    EXPECT_EQ(runDialogue([](ProgramState& s) {
                  specifyPageParameters(s);
                  specifyAndListModel(s.console, s.specifiedModel, s.estimatedModel);
              }),
              -1);
    console.transcript.clear();
}

int runAutocorrelationCommand(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        plotAutocorrelationCommand(s, s.specifiedModel, s.screenFrame, s.postscriptFrame,
                                   s.spectrumOrdinates, s.plotScale);
    });
}

int runSpectrumCommand(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        plotSpectrumCommand(s, s.specifiedModel, s.screenFrame, s.postscriptFrame,
                            s.spectrumOrdinates, s.plotScale);
    });
}

int runPoleZeroCommand(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        poleZeroCommand(s, s.specifiedModel, s.estimatedModel, s.screenFrame, s.postscriptFrame);
    });
}

int runMisspecificationCommand(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        misspecificationCommand(s, s.specifiedModel, s.estimatedModel, s.screenFrame,
                                s.postscriptFrame, s.spectrumOrdinates, s.plotScale);
    });
}

// Enters this figure without misspecificationCommand, so the queued lines must begin with the
// first answer this routine itself reads.
int runMisspecifiedAutocorrelation(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        misspecifiedAutocorrelation(s, s.specifiedModel, s.estimatedModel, s.screenFrame,
                                    s.postscriptFrame, s.spectrumOrdinates, s.plotScale);
    });
}

int runMisspecifiedSpectrum(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        misspecifiedSpectrum(s, s.specifiedModel, s.estimatedModel, s.screenFrame,
                             s.postscriptFrame, s.plotScale);
    });
}

// The dialog gets the console and the single fields it works on instead of the whole state.
int runSamplingDialog(CommandSession& p) {
    return p.runDialogue([](ProgramState& s) {
        samplingDialog(s.console, s.fitMethod, s.specifiedModel, s.estimatedModel, s.sampling);
    });
}

}  // namespace kaldervine::testing
