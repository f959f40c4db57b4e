// The typical experiment through the real program on an X display of its own: each figure's
// window, once shown, equals pixel for pixel the same figure of the in-process headless run;
// the dialogue, the figure files and the results file equal those of that run too.
#include <gtest/gtest.h>

#include "files/figure_checks.h"
#include "support/binary_run.h"
#include "support/environment_guard.h"
#include "support/experiment_figures.h"
#include "support/golden_text.h"
#include "support/interactive_binary.h"
#include "support/leak_suppressions.h"
#include "support/scripted_session.h"
#include "support/typical_experiment.h"
#include "support/xvfb_display.h"

namespace kaldervine {
namespace {

using testing::ExperimentScript;
using testing::ScratchFolder;

constexpr int kShowTimeoutMs = 5000;  // from the typed answer to the figure on screen
constexpr int kExitTimeoutMs = 5000;

class TypicalExperimentOnXvfb : public ::testing::Test {
  protected:
    void TearDown() override {
        finishInteractive(program, 0);
        stopXvfb(xvfb);
    }

    EnvironmentGuard environment;
    XvfbDisplay xvfb;
    testing::InteractiveBinary program;
};

TEST_F(TypicalExperimentOnXvfb, FiguresFilesAndDialogueEqualTheHeadlessRun) {
    ScratchFolder headless;
    ScratchFolder real;
    const ExperimentScript expected = testing::typicalExperiment(headless.path.string());
    const ExperimentScript script = testing::typicalExperiment(real.path.string());
    const auto figures = testing::headlessFigures(expected);
    testing::ScriptedProgram reference(expected.lines);
    reference.console.recordEvents = false;  // a pipe gets neither clears nor colours
    reference.console.beepWaits = false;
    ASSERT_EQ(reference.run(), 0);

    std::string error;
    ASSERT_TRUE(startXvfb(xvfb, kRasterWidth, kRasterHeight, error)) << error;
    environment.set("DISPLAY", displayName(xvfb));
    environment.unset("WAYLAND_DISPLAY");
    environment.unset("SDL_VIDEODRIVER");
    const std::string output = (real.path / "output.txt").string();
    // In the sanitizer build the program reports libdbus's buffers, which SDL's X11 driver
    // leaves behind; they are not ours (the test binary suppresses them the same way).
    const std::string suppressions = (real.path / "lsan.supp").string();
    ASSERT_TRUE(testing::writeLeakSuppressions(suppressions));
    ASSERT_TRUE(startInteractive(program, output, {"LSAN_OPTIONS=suppressions=" + suppressions}));

    std::size_t typed = 0;
    for (std::size_t k = 0; k < figures.size(); ++k) {
        typeLines(program, script.linesBetween(typed, script.figureReturns[k]));
        typed = script.figureReturns[k];
        RgbImage screen;
        WindowPlace place;
        EXPECT_EQ(
            testing::waitForFigure(displayName(xvfb), figures[k], kShowTimeoutMs, screen, place), 0)
            << script.figureNames[k];
    }
    typeLines(program, script.linesBetween(typed, script.lines.size()));
    EXPECT_EQ(finishInteractive(program, kExitTimeoutMs), 0);

    EXPECT_EQ(
        testing::withScratchFolderNamed(testing::readWholeFile(output), real.path.string()),
        testing::withScratchFolderNamed(reference.console.transcript, headless.path.string()));
    for (std::size_t i = 0; i < script.files.size(); ++i) {
        const std::string text = testing::readWholeFile(script.files[i]);
        EXPECT_EQ(text, testing::readWholeFile(expected.files[i])) << script.files[i];
        if (i < script.figureNames.size())
            testing::expectFigureRenders(text, false, script.files[i]);
    }
}

// The README's answer file replays the whole experiment through a pipe, writing its files
// into the folder it runs in: the same figures and results as the typed session.
TEST_F(TypicalExperimentOnXvfb, TheReadmesAnswerFileReplaysTheExperiment) {
    const std::filesystem::path answers = std::filesystem::path(KALDERVINE_TEST_DATA) / ".." /
                                          ".." / "docs" / "typical-experiment.txt";
    ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(startXvfb(xvfb, kRasterWidth, kRasterHeight, error)) << error;
    testing::BinaryOptions options;
    options.workingDirectory = folder.path.string();
    options.environment = {"DISPLAY=" + displayName(xvfb), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const std::string suppressions = (folder.path / "lsan.supp").string();
    ASSERT_TRUE(testing::writeLeakSuppressions(suppressions));
    options.environment.push_back("LSAN_OPTIONS=suppressions=" + suppressions);
    const testing::BinaryRun run = testing::runBinary(testing::readWholeFile(answers), options);

    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const struct {
        const char* file;
        const char* golden;
        const char* written;
    } files[] = {
        {"spectrum.ps", "typical_spectrum.ps", "Figure 1"},
        {"misspecified-spectrum.ps", "typical_misspecified_spectrum.ps", "Figure 2"},
        {"pole-zero.ps", "typical_pole_zero.ps", "Pole-zero figure"},
    };
    for (const auto& f : files) {
        const std::filesystem::path path = folder.path / f.file;
        EXPECT_EQ(testing::readWholeFile(path),
                  testing::readWholeFile(std::filesystem::path(KALDERVINE_TEST_DATA) /
                                         "postscript" / f.golden))
            << f.file;
        EXPECT_NE(run.output.find(std::string("    ") + f.written + " written to " + path.string()),
                  std::string::npos)
            << f.file;
    }
    EXPECT_EQ(testing::readWholeFile(folder.path / "results.txt"),
              testing::readWholeFile(std::filesystem::path(KALDERVINE_TEST_DATA) / "commands" /
                                     "typical_results.txt"));
}

}  // namespace
}  // namespace kaldervine
