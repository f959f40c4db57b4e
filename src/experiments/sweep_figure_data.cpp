// From the sweep's records to the sweep figure's lines and marks.
#include "experiments/sweep_figure_data.h"

#include <algorithm>

#include "numerics/fit/fit_verdict.h"

namespace kaldervine {
namespace {

// The index of the line of a cell's order pair and fit, in the plan's order.
std::size_t curveIndex(const ExperimentPlan& plan, const PlanCell& cell) {
    // The value must be in the list, as it is for cells made from this same plan; otherwise the
    // position is the list's size and the index is wrong.
    const auto position = [](const auto& list, auto value) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), value) - list.begin());
    };
    // Mirrors the loops that create the curves in sweepFigure, so the two must change together.
    // With arOrders {1, 2}, maOrders {0, 1} and two fits, p = 2, q = 0 and the second fit give
    // pair 1 * 2 + 0 = 2 and index 2 * 2 + 1 = 5.
    const std::size_t pair =
        position(plan.arOrders, cell.p) * plan.maOrders.size() + position(plan.maOrders, cell.q);
    return pair * plan.fits.size() + position(plan.fits, cell.fit);
}

void addRoots(SweepFigure& figure, const CellRecord& record) {
    const bool likelihood = record.cell.fit == FitMethod::Likelihood;
    for (const RootRecord& pole : record.poles) {
        figure.fitted.push_back({pole.re, pole.im, record.cell.rate, false, likelihood});
    }
    for (const RootRecord& zero : record.zeros) {
        figure.fitted.push_back({zero.re, zero.im, record.cell.rate, true, likelihood});
    }
}

}  // namespace

SweepFigure sweepFigure(const ExperimentPlan& plan, const SweepResult& result) {
    SweepFigure figure;
    // Needs at least one rate, which completePlan ensures. The rates may be listed in any order,
    // hence the search for both ends.
    figure.firstRate = *std::min_element(plan.rates.begin(), plan.rates.end());
    figure.lastRate = *std::max_element(plan.rates.begin(), plan.rates.end());
    for (const std::int16_t p : plan.arOrders) {
        for (const std::int16_t q : plan.maOrders) {
            for (const FitMethod fit : plan.fits) {
                // The division gives the curves of one order pair the same number: with two fits,
                // curves 0 and 1 get 0, curves 2 and 3 get 1.
                figure.curves.push_back({fittedModelName(p, q),
                                         fit == FitMethod::Likelihood,
                                         figure.curves.size() / plan.fits.size(),
                                         {}});
            }
        }
    }
    for (const CellRecord& record : result.cells) {
        // Only the first contamination listed is drawn, so a curve has at most one point for each
        // rate. Exact comparison works because the cells carry copies of the plan's own values.
        if (!record.fitted || record.cell.contamination != plan.contamination.front()) continue;
        figure.curves[curveIndex(plan, record.cell)].points.push_back(
            {static_cast<double>(record.cell.rate), record.varEpsilon});
        addRoots(figure, record);
    }
    for (const ProcessRecord& process : result.processes) {
        for (const RootRecord& pole : process.effectivePoles) {
            figure.effectivePoles.push_back({pole.re, pole.im, process.rate, false, false});
        }
    }
    return figure;
}

bool renderSweepFigureFile(const std::string& name, const ExperimentFile& file,
                           const SweepResult& result, std::string& bytes, std::string& reason) {
    // The length test comes first because size() - 4 would wrap around for a shorter name. The
    // match is case-sensitive, so "a.SVG", like any other ending, gives a PDF.
    const bool svg = name.size() >= 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    return renderSweepFigure(sweepFigure(file.plan, result),
                             svg ? SweepFigureForm::Svg : SweepFigureForm::Pdf, bytes, reason);
}

}  // namespace kaldervine
