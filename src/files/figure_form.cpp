// The form of a figure file from the ending of its name.
#include "files/figure_form.h"

#include <array>
#include <cctype>
#include <utility>

namespace kaldervine {
namespace {

// `ending` must be in lower case, as only the name's letters are lowered. A name that is nothing
// but the ending does not match, and the same length test keeps the subtraction below from
// wrapping.
bool endsWithLetters(std::string_view name, std::string_view ending) {
    if (name.size() <= ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold.
        const auto c = static_cast<unsigned char>(tail[i]);
        if (std::tolower(c) != ending[i]) return false;
    }
    return true;
}

}  // namespace

FigureForm figureFormOf(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, FigureForm>, 3> kEndings = {
        {{".pdf", FigureForm::pdf}, {".svg", FigureForm::svg}, {".png", FigureForm::png}}};
    for (const auto& [ending, form] : kEndings) {
        if (endsWithLetters(name, ending)) return form;
    }
    return FigureForm::postscript;
}

// Only the last ending goes: "run.2.pdf" gives "run.2". A dot before the last slash belongs to a
// directory, so "a.b/c" stays whole.
std::string nameWithoutEnding(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::string(name);
    }
    return std::string(name.substr(0, dot));
}

}  // namespace kaldervine
