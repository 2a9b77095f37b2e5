#include "platform/base/text_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Widths count characters: an accented letter (two bytes in memory, one in the file) is one, and a cut
// never leaves half of one behind.
TEST(TextCharacters, CutsAndPadsByCharactersNotBytes) {
    std::string accented;
    for (int i = 0; i < 55; ++i) accented += "\u00e9";
    EXPECT_EQ(vh::CharacterCount(accented), 55);
    EXPECT_EQ(vh::TruncateToCharacters(accented, 54), accented.substr(0, 108));
    EXPECT_EQ(vh::TruncateToCharacters("a\u00e9b", 2), "a\u00e9");
    EXPECT_EQ(vh::TruncateToCharacters("a\u00e9b", 1), "a");
    EXPECT_EQ(vh::TruncateToCharacters("\u2500\u2502", 1), "\u2500");
    EXPECT_EQ(vh::TruncateToCharacters("short", 14), "short");
    EXPECT_EQ(vh::TruncateToCharacters("short", 0), "");
    EXPECT_EQ(vh::TruncateToCharacters("short", -3), "");
    EXPECT_EQ(vh::PadToCharacters("\u00e9t\u00e9", 5), "\u00e9t\u00e9  ");
    EXPECT_EQ(vh::PadToCharacters("longer", 3), "longer");
}

// What a message shows of a damaged file: printable characters of any script stay, controls and bytes
// that are not UTF-8 become '?', one for each byte of a broken sequence.
TEST(TextCharacters, APrintableTextShowsNoControlAndNoBrokenByte) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"Line 3:\n\tab\u00e9\u2500\U0001F600", "Line 3:\n\tab\u00e9\u2500\U0001F600"},
        {"a\x1b[2Jb", "a?[2Jb"},                    // a terminal's escape
        {std::string("a\0b\x07\x7f", 5), "a?b??"},  // NUL, BEL, DEL
        {"\xc2\x9b"
         "1m",
         "?1m"},                  // C1 control (CSI)
        {"\xff\xfe", "??"},       // no UTF-8 at all
        {"\xe2\x94", "??"},       // a character cut off
        {"\xc0\xaf", "??"},       // an overlong form
        {"\xed\xa0\x80", "???"},  // a surrogate
        {"\xe2\x94x", "??x"},
    };
    for (const Case& c : cases) EXPECT_EQ(vh::PrintableText(c.text), c.shown) << c.text;
}

}  // namespace
