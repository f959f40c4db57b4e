// The TeX form of a PDF figure: a small wrapper beside the PDF that places the graphic and
// typesets the caption, read alike by pdfTeX (plain or LaTeX), which places the PDF, and by
// TeX with dvips, which places the Encapsulated PostScript written beside it as well.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// The wrapper's text: one unbreakable box holding a box of width x height points (the
// figure's page box) with the graphic, then, unless inside a LaTeX float, the caption
// numbered `number`. pdfName and epsName as TeX is to find them (the names as typed). An
// empty number leaves the caption out (the pole-zero figure has none).
std::string pdfTexWrapper(std::string_view pdfName, std::string_view epsName, double width,
                          double height, std::string_view number, std::string_view caption);

}  // namespace kaldervine
