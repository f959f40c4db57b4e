// Setting the figures' font and strokes on a Cairo context.
#include "files/cairo_style.h"

namespace kaldervine {

// Puts the shared font, colours and line settings on a Cairo context. These settings persist in
// the context, so each call replaces what the one before left, and text takes the colour last set.
void selectFigureFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, kFigureFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void setColour(cairo_t* cr, const Rgb& colour) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void setStroke(cairo_t* cr, const CairoStroke& stroke) {
    setColour(cr, stroke.colour);
    cairo_set_line_width(cr, stroke.width);
    // A count of 0 turns dashing off, so a solid line after a dashed one does not inherit its
    // pattern.
    cairo_set_dash(cr, stroke.dashes.data(), stroke.dashCount, 0.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace kaldervine
