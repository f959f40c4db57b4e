// Recording a figure and rendering it, fitted to its ink, into bytes held in memory: the
// figure-file procedure saves them, or reports why it could not, as for the PostScript forms.
#include "files/cairo_surface.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>

#include <cmath>

#include "files/cairo_style.h"
#include "files/png_encoding.h"

namespace kaldervine {
namespace {

constexpr double kPointsPerInch = 72.0;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The page box: the ink's extent rounded out to whole points, with the margin.
struct PageBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};

bool inkBox(const CairoPage& page, PageBox& box) {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    cairo_recording_surface_ink_extents(page.recording, &x, &y, &w, &h);
    if (!(w > 0.0 && h > 0.0)) return false;
    box.left = std::floor(x) - kPageMargin;
    box.top = std::floor(y) - kPageMargin;
    box.width = std::ceil(x + w) - std::floor(x) + 2.0 * kPageMargin;
    box.height = std::ceil(y + h) - std::floor(y) + 2.0 * kPageMargin;
    return true;
}

cairo_surface_t* targetSurface(CairoOutput output, const PageBox& box, std::string& bytes) {
    switch (output) {
        case CairoOutput::pdf:
            return cairo_pdf_surface_create_for_stream(appendBytes, &bytes, box.width, box.height);
        case CairoOutput::svg: {
            cairo_surface_t* svg =
                cairo_svg_surface_create_for_stream(appendBytes, &bytes, box.width, box.height);
            cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PT);
            return svg;
        }
        case CairoOutput::eps: {
            cairo_surface_t* eps =
                cairo_ps_surface_create_for_stream(appendBytes, &bytes, box.width, box.height);
            cairo_ps_surface_set_eps(eps, 1);
            cairo_ps_surface_dsc_comment(eps, "%%Creator: " KALDERVINE_CREATOR);
            return eps;
        }
        case CairoOutput::png:
            break;
    }
    const double dots = kPngDotsPerInch / kPointsPerInch;
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                      static_cast<int>(std::ceil(box.width * dots)),
                                      static_cast<int>(std::ceil(box.height * dots)));
}

void setMetadata(cairo_surface_t* target, CairoOutput output, std::string_view title) {
    if (output != CairoOutput::pdf) return;
    const std::string text(title);
    cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_TITLE, text.c_str());
    cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_CREATOR, KALDERVINE_CREATOR);
}

// The recording painted onto the target with the box's corner at the target's origin.
void paintRecording(const CairoPage& page, cairo_surface_t* target, CairoOutput output,
                    const PageBox& box) {
    cairo_t* cr = cairo_create(target);
    if (output == CairoOutput::png) {
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_paint(cr);
        const double dots = kPngDotsPerInch / kPointsPerInch;
        cairo_scale(cr, dots, dots);
    }
    cairo_set_source_surface(cr, page.recording, -box.left, -box.top);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
}

}  // namespace

bool openCairoPage(CairoPage& page) {
    page.recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    page.cr = cairo_create(page.recording);
    if (cairo_status(page.cr) != CAIRO_STATUS_SUCCESS) {
        closeCairoPage(page);
        return false;
    }
    cairo_set_source_rgb(page.cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(page.cr, 1.0);
    selectFigureFont(page.cr, kTickFontSize);
    return true;
}

void closeCairoPage(CairoPage& page) {
    if (page.cr != nullptr) cairo_destroy(page.cr);
    if (page.recording != nullptr) cairo_surface_destroy(page.recording);
    page.cr = nullptr;
    page.recording = nullptr;
}

CairoOutput cairoOutputOf(FigureForm form) {
    switch (form) {
        case FigureForm::svg:
            return CairoOutput::svg;
        case FigureForm::png:
            return CairoOutput::png;
        case FigureForm::pdf:
        case FigureForm::postscript:
            break;
    }
    return CairoOutput::pdf;
}

CairoRendering renderCairoPage(const CairoPage& page, CairoOutput output, std::string_view title) {
    CairoRendering rendering;
    PageBox box;
    if (page.cr == nullptr || cairo_status(page.cr) != CAIRO_STATUS_SUCCESS) {
        rendering.reason = "the figure could not be drawn";
        return rendering;
    }
    if (!inkBox(page, box)) {
        rendering.reason = "the figure has no ink";
        return rendering;
    }
    cairo_surface_t* target = targetSurface(output, box, rendering.bytes);
    setMetadata(target, output, title);
    paintRecording(page, target, output, box);
    if (output == CairoOutput::png) {
        cairo_surface_flush(target);
        if (!encodePng(target, kPngDotsPerInch, rendering.bytes)) rendering.bytes.clear();
    }
    cairo_surface_finish(target);
    const cairo_status_t status = cairo_surface_status(target);
    cairo_surface_destroy(target);
    rendering.ok = status == CAIRO_STATUS_SUCCESS && !rendering.bytes.empty();
    if (!rendering.ok) rendering.reason = cairo_status_to_string(status);
    rendering.width = box.width;
    rendering.height = box.height;
    return rendering;
}

}  // namespace kaldervine
