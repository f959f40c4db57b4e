// Echoed text made printable: controls and broken UTF-8 as \xHH, characters kept.
#include "entry/printable_text.h"

#include <gtest/gtest.h>

namespace kaldervine {
namespace {

TEST(PrintableText, ControlsAndInvalidUtf8AreEscapedCharactersKept) {
    const struct {
        std::string typed;
        const char* shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {"tab\there", "tab\\x09here"},
        {"back\\slash", "back\\x5cslash"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xc3", "\\xc3"},                             // a lead byte cut off
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"\x9b"
         "31m",
         "\\x9b31m"},  // the C1 control sequence introducer
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.typed), c.shown) << c.shown;
}

}  // namespace
}  // namespace kaldervine
