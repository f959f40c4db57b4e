// The pages of the Cairo figures: the recording that measures the ink, and the output page
// fitted to it, whose bytes are held in memory for the figure-file procedure to save (or to
// report why it could not, as for the PostScript forms).
#include "files/cairo_surface.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

#include "files/cairo_style.h"
#include "files/png_encoding.h"

namespace kaldervine {
namespace {

// Records a figure on an unbounded page, measures its ink, and opens an output page of just that
// size plus a margin, on which the figure can be drawn again. PDF, SVG and EPS reach the byte
// string through a stream callback, while PNG is drawn on an image and encoded at the end. An
// output page must be finished before its bytes are read. Errors are gathered from Cairo's sticky
// status, not checked at each drawing call.
constexpr double kPointsPerInch = 72.0;

// The closure is the rendering's byte string. Cairo may call this as late as the finishing of the
// surface, so the string must outlive the surface and stay where it is.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Pixels per point; a resolution of 144 dots per inch would give 2.
double pngScale() {
    return kPngDotsPerInch / kPointsPerInch;
}

cairo_surface_t* outputSurface(CairoOutput output, const CairoPageBox& box, std::string& bytes) {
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
            return eps;
        }
        case CairoOutput::png:
            break;
    }
    // The image surface does not write to bytes; finishOutputPage fills them. Rounding up keeps a
    // fraction of a pixel at the right and lower edges from being cut off.
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                      static_cast<int>(std::ceil(box.width * pngScale())),
                                      static_cast<int>(std::ceil(box.height * pngScale())));
}

void setMetadata(cairo_surface_t* target, CairoOutput output, std::string_view title) {
    if (output != CairoOutput::pdf) return;
    // Cairo wants a terminated C string, which a string_view does not promise, hence the copy.
    const std::string text(title);
    cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_TITLE, text.c_str());
    cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_CREATOR, KALDERVINE_CREATOR);
}

// Black, line width 1, the figures' font: where every figure starts drawing.
void startDrawing(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, 1.0);
    selectFigureFont(cr, kTickFontSize);
}

// Cairo names itself in the EPS header's "%%Creator:" line; the program that drew the figure
// is named there instead.
void nameTheCreator(std::string& eps) {
    // Replaces only the value, from after the key to the end of its line. A header without the
    // line is left as it is.
    const std::string_view key = "%%Creator: ";
    const std::size_t at = eps.find(key);
    if (at == std::string::npos) return;
    const std::size_t end = eps.find('\n', at);
    if (end == std::string::npos) return;
    eps.replace(at + key.size(), end - at - key.size(), KALDERVINE_CREATOR);
}

}  // namespace

bool openRecordingPage(CairoPage& page) {
    // Null extents make the recording unbounded, so a figure may draw at negative coordinates
    // without being clipped.
    page.surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    page.cr = cairo_create(page.surface);
    // cairo_create does not return null on failure but a context in an error state, so the status
    // is what has to be checked.
    if (cairo_status(page.cr) != CAIRO_STATUS_SUCCESS) {
        closeCairoPage(page);
        return false;
    }
    startDrawing(page.cr);
    return true;
}

bool measureInk(const CairoPage& recorded, CairoPageBox& box) {
    if (cairo_status(recorded.cr) != CAIRO_STATUS_SUCCESS) return false;
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    cairo_recording_surface_ink_extents(recorded.surface, &x, &y, &w, &h);
    // Written as a negated comparison so that NaN fails too; a page without ink has no size and is
    // refused.
    if (!(w > 0.0 && h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    box.left = std::floor(x) - kPageMargin;
    box.top = std::floor(y) - kPageMargin;
    // Both edges are rounded outward before the subtraction: ink from -3.4 to 6.6 is 10 wide but
    // needs -4 to 7, so 11 points plus the two margins.
    box.width = std::ceil(x + w) - std::floor(x) + 2.0 * kPageMargin;
    box.height = std::ceil(y + h) - std::floor(y) + 2.0 * kPageMargin;
    return true;
}

bool openOutputPage(CairoOutput output, const CairoPageBox& box, std::string_view title,
                    CairoRendering& rendering, CairoPage& page) {
    page.surface = outputSurface(output, box, rendering.bytes);
    setMetadata(page.surface, output, title);
    // A surface that could not be created passes its error on to the context, so the one check
    // below covers both.
    page.cr = cairo_create(page.surface);
    if (cairo_status(page.cr) != CAIRO_STATUS_SUCCESS) {
        rendering.reason = cairo_status_to_string(cairo_status(page.cr));
        closeCairoPage(page);
        return false;
    }
    if (output == CairoOutput::png) {
        // A new RGB24 image is black, so the page is painted white before the figure is drawn.
        cairo_set_source_rgb(page.cr, 1.0, 1.0, 1.0);
        cairo_paint(page.cr);
        cairo_scale(page.cr, pngScale(), pngScale());
    }
    // Comes after the scaling, so the shift is in points for PNG as well; it brings the box's
    // upper left corner to the origin.
    cairo_translate(page.cr, -box.left, -box.top);
    startDrawing(page.cr);
    rendering.width = box.width;
    rendering.height = box.height;
    return true;
}

void finishOutputPage(CairoPage& page, CairoOutput output, CairoRendering& rendering) {
    const cairo_status_t drawn = cairo_status(page.cr);
    cairo_show_page(page.cr);
    if (output == CairoOutput::png) {
        cairo_surface_flush(page.surface);
        // A failed encoding shows only as empty bytes, which the test of rendering.ok below turns
        // into a failure.
        if (!encodePng(page.surface, kPngDotsPerInch, rendering.bytes)) rendering.bytes.clear();
    }
    // Finishing writes out whatever Cairo still holds, so the bytes are complete, and the
    // surface's status final, only after this.
    cairo_surface_finish(page.surface);
    cairo_status_t status = cairo_surface_status(page.surface);
    // An error of the surface takes precedence; otherwise the context's state from the drawing
    // decides.
    if (status == CAIRO_STATUS_SUCCESS) status = drawn;
    closeCairoPage(page);
    rendering.ok = status == CAIRO_STATUS_SUCCESS && !rendering.bytes.empty();
    if (!rendering.ok) rendering.reason = cairo_status_to_string(status);
    if (output == CairoOutput::eps) nameTheCreator(rendering.bytes);
}

// Clearing both pointers lets a page be closed twice without harm.
void closeCairoPage(CairoPage& page) {
    if (page.cr != nullptr) cairo_destroy(page.cr);
    if (page.surface != nullptr) cairo_surface_destroy(page.surface);
    page.cr = nullptr;
    page.surface = nullptr;
}

// Call only when no Cairo objects are left in use. Cairo's caches can hold fontconfig objects, so
// they are dropped before fontconfig itself is shut down.
void releaseCairoFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

// EPS is not reached from here, since it is made only beside a PDF; postscript falls back to PDF.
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

}  // namespace kaldervine
