// The numbered caption of a figure in the TeX forms, typeset only outside a LaTeX float.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// "{\noindent{\bf Figure N.} " and the caption with "\par}", inside a test that leaves them
// out when LaTeX's \@captype is defined: inside LaTeX's figure environment its own \caption
// numbers the figure. The name is read through \csname in a group, so that plain TeX, where
// @ is no letter and the name is undefined, reads it too and nothing stays defined.
void writeTexCaption(std::string& file, std::string_view number, std::string_view caption);

}  // namespace kaldervine
