// The typical experiment as the lines a user types: an AR(2) with poles at 30 degrees and
// modulus 0.9, PostScript output on, the misspecification menu with rate 3 and an ARMA(2, 1);
// the same experiment with the likelihood fit; and the same process's autocorrelation figures,
// alone and beside those of the estimate.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace kaldervine::testing {

struct ExperimentScript {
    std::vector<std::string> arguments;  // the program's command line, argv[1..]
    std::deque<std::string> lines;
    // For each screen figure, in the order shown: the index in `lines` of the RETURN that
    // dismisses it, and a name for its pictures and files.
    std::vector<std::size_t> figureReturns;
    std::vector<std::string> figureNames;
    // The figure files (of the figures written to one) and the results file, as typed.
    std::vector<std::string> files;

    // The lines from index `from` up to (not including) `to`.
    std::vector<std::string> linesBetween(std::size_t from, std::size_t to) const {
        return {lines.begin() + static_cast<std::ptrdiff_t>(from),
                lines.begin() + static_cast<std::ptrdiff_t>(to)};
    }
    void type(std::initializer_list<std::string> typed) {
        for (const auto& line : typed) lines.push_back(line);
    }
    // The RETURN that closes a figure that is not written to a file.
    void shownOnly(const std::string& name) {
        figureReturns.push_back(lines.size());
        figureNames.push_back(name);
        lines.push_back("");
    }
    // The RETURN that closes a figure, then the name of its figure file (the folder's own).
    void figure(const std::string& name, const std::string& folder) {
        shownOnly(name);
        files.push_back(folder + "/" + name + ".ps");
        lines.push_back(files.back());
    }
};

// The introduction, the page dialog with PostScript output on (6 cm) and the AR(2) by its
// poles in polar form.
inline ExperimentScript experimentWithAr2() {
    ExperimentScript s;
    s.type({"", "1", "y", "n", "6"});
    s.type({"2", "y", "y", "2", "1", "30", "0.9", "", "", "n", "", ""});
    return s;
}

// After the process's spectrum: the explanation, the sampling dialog (rate 3, ARMA(2, 1), no
// contamination), the spectrum comparison and the pole-zero diagrams with their files named
// `prefix`misspecified_spectrum and `prefix`pole_zero, the results file `results`, exit.
inline void fitCompareAndSave(ExperimentScript& s, const std::string& folder,
                              const std::string& prefix, const std::string& results) {
    s.type({"", "1", "3", "2", "1", "n", ""});
    s.type({"3"});
    s.figure(prefix + "misspecified_spectrum", folder);
    s.type({"4"});
    s.figure(prefix + "pole_zero", folder);
    s.files.push_back(folder + "/" + results);
    s.type({"5", "7", "1", s.files.back(), "7", "3"});
}

// Figure files and the results file go into `folder` (no trailing slash).
inline ExperimentScript typicalExperiment(const std::string& folder) {
    ExperimentScript s = experimentWithAr2();
    s.type({"6"});
    s.figure("spectrum", folder);
    fitCompareAndSave(s, folder, "", "results.txt");
    return s;
}

// The typical experiment run as `kaldervine --fit=likelihood`: the process's spectrum is
// dismissed without a file (it is the typical experiment's own), then the likelihood fit's
// figures named likelihood_* and its results file results-likelihood.txt.
inline ExperimentScript likelihoodExperiment(const std::string& folder) {
    ExperimentScript s = experimentWithAr2();
    s.arguments = {"--fit=likelihood"};
    s.type({"6", "", ""});  // the spectrum's RETURN and no file name
    fitCompareAndSave(s, folder, "likelihood_", "results-likelihood.txt");
    return s;
}

// Main menu choice 3 with 20 lags (the bars, then the continuous function with its sampled
// ordinates), then choice 6 and its entry 2, which first runs the sampling dialog (rate 3,
// ARMA(2, 1)), with 20 lags. Figure files go into `folder`; no results file.
inline ExperimentScript autocorrelationExperiment(const std::string& folder) {
    ExperimentScript s = experimentWithAr2();
    s.type({"3", "20"});
    s.shownOnly("autocorrelation");
    s.type({"y"});
    s.figure("continuous_autocorrelation", folder);
    s.type({"6", "", "2", "3", "2", "1", "n", "", "20"});
    s.figure("misspecified_autocorrelation", folder);
    s.type({"5", "7", "3"});
    return s;
}

}  // namespace kaldervine::testing
