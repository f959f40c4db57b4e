// A figure drawn through Cairo on a page box fitted to its ink: the figure is drawn once on a
// recording surface to measure its ink, then once more on the PDF, SVG, EPS or PNG surface,
// moved so that the ink and a margin fill the page. Any figure (the program's own and any
// further one) is a function that draws on a CairoPage with the helpers of cairo_axes.h, and
// renderCairoFigure makes its file.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "files/figure_form.h"

namespace kaldervine {

// The surface being drawn and its context. Lengths in PostScript points, y downward, (0, 0)
// anywhere convenient (the page is fitted to the ink).
struct CairoPage {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// What a rendering gives: the bytes of the file, or a reason in words.
struct CairoRendering {
    bool ok = false;
    std::string bytes;
    std::string reason;
    double width = 0.0;   // of the page box, points
    double height = 0.0;  // of the page box, points
};

// The blank kept around the ink on every side of a rendered page, points.
constexpr double kPageMargin = 3.0;

// The form in which a figure is rendered. eps is the Encapsulated PostScript that dvips
// places for a TeX document.
enum class CairoOutput : std::uint8_t { pdf, svg, png, eps };
CairoOutput cairoOutputOf(FigureForm form);

// The page box: the ink's extent rounded out to whole points, with kPageMargin around it.
struct CairoPageBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// A recording page, drawing colour black, line width 1, the figures' font; false (page left
// empty) when Cairo cannot make one.
bool openRecordingPage(CairoPage& page);
// The page box of what has been drawn on a recording page; false when nothing was.
bool measureInk(const CairoPage& recorded, CairoPageBox& box);
// The page of the output, the box's corner at its corner (PNG: at kPngDotsPerInch, on
// white), drawing set up as on the recording page; its bytes go to rendering.bytes, which
// must stay where it is until finishOutputPage. `title` goes into the PDF's metadata.
bool openOutputPage(CairoOutput output, const CairoPageBox& box, std::string_view title,
                    CairoRendering& rendering, CairoPage& page);
// Ends the output page and frees it: rendering.ok, or its reason.
void finishOutputPage(CairoPage& page, CairoOutput output, CairoRendering& rendering);
// Frees a page; safe on a page that did not open, and twice.
void closeCairoPage(CairoPage& page);

// Gives back Cairo's font caches and fontconfig's data, which would otherwise live to the end
// of the program, where the sanitizer build's leak check counts them. Only while no Cairo
// object is left anywhere in the program (a page closed, every surface destroyed); the caches
// come back by themselves, at some cost, when text is next drawn, so it is for a program that
// is done drawing.
void releaseCairoFontCaches();

// draw(CairoPage&) once on a recording page to measure the ink, once on the output's page.
template <typename Draw>
CairoRendering renderCairoFigure(CairoOutput output, std::string_view title, Draw draw) {
    CairoRendering rendering;
    CairoPage recorded;
    CairoPageBox box;
    if (!openRecordingPage(recorded)) {
        rendering.reason = "no page could be made for the drawing";
        return rendering;
    }
    draw(recorded);
    const bool inked = measureInk(recorded, box);
    closeCairoPage(recorded);
    if (!inked) {
        rendering.reason = "the figure has no ink";
        return rendering;
    }
    CairoPage page;
    if (!openOutputPage(output, box, title, rendering, page)) return rendering;
    draw(page);
    finishOutputPage(page, output, rendering);
    return rendering;
}

}  // namespace kaldervine
