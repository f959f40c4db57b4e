// The state that lives for the whole run: the two models, the two figure frames, the output
// choices and switches, the shared spectrum, and the console and graphics window they use.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/raster.h"
#include "records/arma_model.h"
#include "records/fit_method.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"
#include "records/sampled_process.h"
#include "screen/graph_window.h"

namespace kaldervine {

struct ProgramState {
    ProgramState(Console& consoleIn, RasterWindow& windowIn)
        : console(consoleIn), window(windowIn) {}

    Console& console;
    RasterWindow& window;
    // The figures' window over the two above, with the switch of its first centring.
    GraphWindow graphWindow{console, window};

    ArmaModel specifiedModel{};
    ArmaModel estimatedModel{};
    // The data the estimate was fitted to, from the last sampling dialog.
    SampledProcess sampling{};
    PageLayout screenFrame{};      // pixels of the graphics window
    PageLayout postscriptFrame{};  // PostScript points
    bool postscriptWanted = false;
    bool texWanted = false;
    bool pageParametersPending = true;
    std::int16_t figureNumber = 1;  // number of the next ordinary PostScript figure
    bool quitRequested = false;
    // From the command line; kept for the whole run (the initialisation leaves it).
    FitMethod fitMethod = FitMethod::Autocovariances;
    // A model from an experiment file (--model), specified as the model dialog leaves it:
    // the run starts with it in place of an unspecified model.
    bool startModelGiven = false;
    ArmaModel startModel{};
    PlotScale plotScale{};
    OrdinateVector spectrumOrdinates{};
    // The two models as the last results file written holds them (none written: unset).
    ArmaModel savedSpecified{};
    ArmaModel savedEstimated{};
    double savedContaminationFraction = 0.0;
};

// The initialisation of the program's entry: centre 0, page dialog pending, centring
// pending, figure 1, both models reset.
void initialiseState(ProgramState& state);
// What a results file written now would hold that the last one written does not: "the
// specified model" and "the estimated model", joined by " and "; empty when nothing.
std::string unsavedModels(const ProgramState& state);

}  // namespace kaldervine
