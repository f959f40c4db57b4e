// The README's pictures from real runs: the built program typed to under an Xvfb display of
// its own, each figure's window captured as a PNG while it waits for RETURN, the files it wrote.
//
// Usage: kaldervine_pictures FOLDER
// Writes into FOLDER (which must exist; a short path, as the program takes typed file names):
// screen-<figure>.png (640 x 480), the figure files <figure>.ps, results.txt of the typical
// experiment and results-likelihood.txt of the same experiment with --fit=likelihood.
// Each screenshot is taken once the window equals, pixel for pixel, the same figure of an
// in-process headless run, so that no half-drawn window is ever pictured. Exit status 0 when
// every picture and file was made and reads as what its name says, 1 otherwise with the reason
// on standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/experiment_figures.h"
#include "support/interactive_binary.h"
#include "support/leak_suppressions.h"
#include "support/png_writer.h"
#include "support/typical_experiment.h"
#include "support/xvfb_display.h"

namespace kaldervine {
namespace {

using testing::ExperimentScript;
using testing::Framebuffer;

constexpr int kShowTimeoutMs = 10000;  // from the typed answer to the figure on screen
constexpr int kExitTimeoutMs = 10000;
constexpr int kPaletteSize = 16;

bool fail(const std::string& reason) {
    std::fprintf(stderr, "kaldervine_pictures: %s\n", reason.c_str());
    return false;
}

// "misspecified_spectrum" as "misspecified-spectrum": the pictures' plain file names.
std::string pictureName(std::string figure) {
    for (char& c : figure) c = c == '_' ? '-' : c;
    return figure;
}

std::string screenshotPath(const std::string& folder, const std::string& figure) {
    return folder + "/screen-" + pictureName(figure) + ".png";
}

// What a written file must begin with: a PNG's signature, a plain figure file's PostScript
// header, a results file's heading of the specified model; any other file only must not be
// empty.
std::string_view expectedStart(const std::string& path) {
    const std::string_view name = path;
    if (name.ends_with(".png")) return "\x89PNG\r\n\x1a\n";
    if (name.ends_with(".ps")) return "%!PS-Adobe-";
    if (name.ends_with(".txt")) return "\n    THE PARAMETERS THE SPECIFIED MODEL\n";
    return "";
}

bool checkWritten(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path) || !file) {
        return fail("the run did not write " + path);
    }
    const std::string_view start = expectedStart(path);
    std::string head(std::max<std::size_t>(start.size(), 1), '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto count = static_cast<std::size_t>(file.gcount());
    if (count == 0) return fail(path + " is empty");
    if (!std::string_view(head.data(), count).starts_with(start)) {
        return fail(path + " does not begin as its kind of file does");
    }
    return true;
}

// The window's 640 x 480 inside at `place` in the screenshot as palette numbers; false when a
// pixel is outside the screen or of a colour that is not in the palette.
bool cropWindow(const RgbImage& screen, const WindowPlace& place, RasterWindow& picture) {
    for (int y = 0; y < kRasterHeight; ++y) {
        for (int x = 0; x < kRasterWidth; ++x) {
            const int sx = place.left + x;
            const int sy = place.top + y;
            if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) return false;
            int number = 0;
            while (number < kPaletteSize && testing::rgbOf(number) != screen.at(sx, sy)) ++number;
            if (number == kPaletteSize) return false;
            picture
                .pixels[static_cast<std::size_t>(y) * kRasterWidth + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(number);
        }
    }
    return true;
}

// Waits until the window shows `figure`, then writes the window's inside to `path`.
bool captureFigure(const std::string& display, const Framebuffer& figure, const std::string& path) {
    RgbImage screen;
    WindowPlace place;
    const int wrong = testing::waitForFigure(display, figure, kShowTimeoutMs, screen, place);
    if (wrong != 0) {
        return fail("the window did not show the figure for " + path + " in time (" +
                    std::to_string(wrong) + " pixels differ)");
    }
    RasterWindow picture;
    if (!cropWindow(screen, place, picture)) return fail("the window is not on the screen");
    if (!writeRasterPng(picture, path)) return fail("cannot write " + path);
    return true;
}

// Types the script to the running program figure by figure, capturing each `figures[k]`, then
// the rest; true when every figure was captured and the program ended with status 0.
bool typeAndCapture(testing::InteractiveBinary& program, const std::string& display,
                    const ExperimentScript& script, const std::vector<Framebuffer>& figures,
                    const std::string& folder) {
    std::size_t typed = 0;
    bool captured = true;
    for (std::size_t k = 0; k < figures.size() && captured; ++k) {
        typeLines(program, script.linesBetween(typed, script.figureReturns[k]));
        typed = script.figureReturns[k];
        const std::string path = screenshotPath(folder, script.figureNames[k]);
        captured = captureFigure(display, figures[k], path);
    }
    if (captured) typeLines(program, script.linesBetween(typed, script.lines.size()));
    const int status = finishInteractive(program, captured ? kExitTimeoutMs : 0);
    if (!captured) return false;
    if (status != 0) return fail("the program ended with status " + std::to_string(status));
    return true;
}

// One run of the real program through the script on a display of its own.
bool runSession(const ExperimentScript& script, const std::vector<Framebuffer>& figures,
                const std::string& folder) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, kRasterWidth, kRasterHeight, error)) return fail(error);
    const std::string display = displayName(xvfb);
    // In the sanitizer build the program reports libdbus's buffers, which SDL's X11 driver
    // leaves behind; they are not ours.
    const std::string suppressions = folder + "/lsan.supp";
    const bool written = testing::writeLeakSuppressions(suppressions);
    testing::InteractiveBinary program;
    const std::string console = folder + "/console.txt";
    const bool started = written && startInteractive(program, console,
                                                     {"DISPLAY=" + display,
                                                      "LSAN_OPTIONS=suppressions=" + suppressions},
                                                     script.arguments);
    const bool done = started && typeAndCapture(program, display, script, figures, folder);
    stopXvfb(xvfb);
    std::remove(suppressions.c_str());
    if (!started) return fail("cannot start the program");
    // The program's console output stays for a look when the run went wrong.
    if (!done) return fail("the program's console output is in " + console);
    std::remove(console.c_str());
    return true;
}

// The figures of the script as the in-process run draws them; its files go to a folder of
// their own inside `folder`, removed afterwards.
std::vector<Framebuffer> headlessFiguresOf(ExperimentScript (*session)(const std::string&),
                                           const std::string& folder) {
    const std::string scratch = folder + "/headless";
    std::filesystem::create_directory(scratch);
    std::vector<Framebuffer> figures = testing::headlessFigures(session(scratch));
    std::filesystem::remove_all(scratch);
    return figures;
}

// The pictures and files of one session; the files of an earlier run are removed first, so
// that only the files of this run count.
bool makePictures(ExperimentScript (*session)(const std::string&), const std::string& folder) {
    const std::vector<Framebuffer> figures = headlessFiguresOf(session, folder);
    const ExperimentScript script = session(folder);
    for (const auto& path : script.files) std::remove(path.c_str());
    if (!runSession(script, figures, folder)) return false;
    std::vector<std::string> written = script.files;
    for (const auto& name : script.figureNames) written.push_back(screenshotPath(folder, name));
    for (const auto& path : written) {
        if (!checkWritten(path)) return false;
    }
    return true;
}

}  // namespace
}  // namespace kaldervine

int main(int argc, char** argv) {
    using namespace kaldervine;
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: kaldervine_pictures FOLDER (an existing folder)\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The program must not pick another video driver or a Wayland display of the caller.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const bool made = makePictures(testing::typicalExperiment, folder) &&
                      makePictures(testing::likelihoodExperiment, folder) &&
                      makePictures(testing::autocorrelationExperiment, folder);
    return made ? 0 : 1;
}
