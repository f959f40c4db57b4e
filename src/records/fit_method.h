// How the misspecified model is estimated, chosen on the command line for the whole run.
#pragma once

namespace kaldervine {

enum class FitMethod {
    Autocovariances,  // extended Yule-Walker equations, then the moving-average factor
    Likelihood,       // maximum likelihood (Whittle): the least one-step prediction variance
};

}  // namespace kaldervine
