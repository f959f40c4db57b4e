// A program state prepared for one analysis command.
#include "support/command_session.h"

#include <gtest/gtest.h>

#include "model/model_dialog.h"
#include "shell/page_parameters.h"

namespace kaldervine::testing {

void CommandSession::prepare(bool postscript, const std::deque<std::string>& model) {
    std::deque<std::string> ahead = joined({pageLines(postscript), model, {""}});
    console.typedLines.insert(console.typedLines.begin(), ahead.begin(), ahead.end());
    EXPECT_EQ(runDialogue([](ProgramState& s) {
                  specifyPageParameters(s);
                  specifyAndListModel(s, s.specifiedModel);
              }),
              -1);
    console.transcript.clear();
}

}  // namespace kaldervine::testing
