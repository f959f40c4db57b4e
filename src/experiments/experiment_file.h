// The experiment file: a TOML document with the model ([model]) and the plan ([plan]), read
// into the specified model and the plan, or refused with the file, line and column it names.
#pragma once

#include <string>
#include <string_view>

#include "experiments/experiment_plan.h"
#include "records/arma_model.h"

namespace kaldervine {

struct ExperimentFile {
    ArmaModel model;  // as the model dialog leaves it (markSpecified), gamma(0..p+q+1) computed
    ExperimentPlan plan;
    std::string planPlace;  // "name:line:column" of the [plan] table (1:1 without one)
};

// The document `text` read as the file `name` (the name only labels the reasons). False with
// the one-line reason "name:line:column: what is wrong" when the document is not TOML, holds
// an unknown table or entry, or its model or plan breaks a rule. The plan is not completed
// (completePlan), so that command-line options may still replace its entries.
bool readExperimentText(std::string_view text, const std::string& name, ExperimentFile& file,
                        std::string& reason);
// The same for the file `name` read from disk; a file that cannot be read is named with the
// system's reason.
bool readExperimentFile(const std::string& name, ExperimentFile& file, std::string& reason);
// Only the model, for the interactive program's --model: a file without a plan is accepted.
bool readExperimentModelFile(const std::string& name, ArmaModel& model, std::string& reason);

// The plan entry given by a command-line option ("--ar-orders") with its value ("0,1,2"),
// read as the file would read "ar_orders = [0,1,2]". False with the reason, which names the
// option and the value.
bool applyPlanOption(ExperimentPlan& plan, const std::string& option, const std::string& value,
                     std::string& reason);

}  // namespace kaldervine
