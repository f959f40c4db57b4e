// Timings of the figure files: each figure the program draws, measured and drawn again in each
// form (PDF, SVG, PNG at 300 dpi, and the PostScript text), from the ordinates to the bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "files/cairo_figure_autocorrelation.h"
#include "files/cairo_figure_pole_zero.h"
#include "files/cairo_figure_spectrum.h"
#include "files/cairo_surface.h"
#include "files/figure_bodies.h"
#include "files/figure_frame.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

// The frame of the page parameters at 6 cm: 256 by 170 points.
PageLayout sixCentimetreFrame() {
    PageLayout frame;
    frame.x2 = 256;
    frame.y2 = 170;
    frame.showFrame = frame.showXScale = frame.showYScale = frame.showYLabels = true;
    return frame;
}

// AR(2) with poles at 30 degrees, modulus 0.9, sampled at rate 3; an ARMA(2, 1) estimate.
struct Models {
    ArmaModel process;
    ArmaModel estimate;
    OrdinateVector spectrum{};
    PlotScale scale{};
    OrdinateVector curve{};
    PlotScale lags{};
};

Models typicalModels() {
    Models m;
    m.process.arOrder = 2;
    m.process.alpha[0] = 1.0;
    m.process.alpha[1] = -1.5588;
    m.process.alpha[2] = 0.81;
    m.process.mu[0] = 1.0;
    m.process.sampleRate = 3;
    m.process.bandLimitDegrees = 60.0;
    computeModelRoots(m.process);
    m.estimate = m.process;
    m.estimate.maOrder = 1;
    m.estimate.mu[1] = 0.35;
    computeModelRoots(m.estimate);
    computeSpectrum(m.estimate, sixCentimetreFrame(), m.spectrum, m.scale);
    for (int i = 0; i <= 256; ++i) m.curve[i] = std::exp(-i / 50.0) * std::cos(i / 20.0);
    m.lags.xMax = 21;
    m.lags.yMin = -0.6;
    m.lags.yMax = 1.0;
    return m;
}

// Figure 0: autocorrelation comparison, 1: misspecified spectrum (two panels), 2: pole-zero
// pair; in output 0 PDF, 1 SVG, 2 PNG.
void BM_CairoFigureFile(benchmark::State& state) {
    const Models m = typicalModels();
    const PageLayout frame = sixCentimetreFrame();
    const auto figure = state.range(0);
    constexpr std::array<CairoOutput, 3> kOutputs = {CairoOutput::pdf, CairoOutput::svg,
                                                     CairoOutput::png};
    const CairoOutput output = kOutputs[static_cast<std::size_t>(state.range(1))];
    auto draw = [&](CairoPage& page) {
        if (figure == 0) {
            drawCairoAutocorrelationComparison(page, frame, m.lags, m.curve, m.curve, 3,
                                               m.estimate);
        } else if (figure == 1) {
            drawCairoMisspecifiedSpectrum(page, frame, m.scale, m.process, m.estimate, m.spectrum);
        } else {
            drawCairoPoleZero(page, frame, m.process, &m.estimate);
        }
    };
    for (auto _ : state) {
        CairoRendering rendering = renderCairoFigure(output, "figure", draw);
        benchmark::DoNotOptimize(rendering.bytes.data());
    }
    state.SetLabel(state.range(1) == 0 ? "pdf" : state.range(1) == 1 ? "svg" : "png");
}
BENCHMARK(BM_CairoFigureFile)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The PostScript text of the spectrum figure, for comparison.
void BM_PostScriptSpectrumFile(benchmark::State& state) {
    Models m = typicalModels();
    PageLayout frame = sixCentimetreFrame();
    for (auto _ : state) {
        std::string text;
        std::int16_t number = 1;
        writeFigureHeader(text, frame, false);
        writeSpectrumBody(text, m.scale, frame, m.spectrum, std::nullopt);
        writeFigureClosing(text, frame, kSpectrumCaption, false, number);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel("ps");
}
BENCHMARK(BM_PostScriptSpectrumFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kaldervine
