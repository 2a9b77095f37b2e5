#include "platform/base/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteRoundTrips) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string utf8 = vh::OemToUtf8(all);
    EXPECT_EQ(vh::Utf8ToOem(utf8), all);
}

TEST(CodePage, KnownCharactersBothWays) {
    struct Case {
        const char* utf8;
        const char* oem;
    };
    const Case cases[] = {
        {"Caf\u00e9", "Caf\x82"},
        {"d\u00f6rfli", "d\x94rfli"},
        {"20\u00b0C",
         "20\xf8"
         "C"},
        {"\u00b5m \u00b1 \u00a3", "\xe6m \xf1 \x9c"},
        {"\u03b1\u00df\u221e", "\xe0\xe1\xec"},
        {"\u2500\u2502\u253c", "\xc4\xb3\xc5"},
        {"\u00a0", "\xff"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vh::Utf8ToOem(c.utf8), c.oem) << c.utf8;
        EXPECT_EQ(vh::OemToUtf8(c.oem), c.utf8) << c.utf8;
    }
}

// The writer counts what became '?' to tell the user: a '?' typed as such is no loss.
TEST(CodePage, CharactersWithoutAPlaceAndBrokenUtf8BecomeQuestionMarksAndAreCounted) {
    struct Case {
        const char* utf8;
        const char* oem;
        std::size_t replaced;
    } cases[] = {
        {"\u20ac 5", "? 5", 1},           // euro sign
        {"\u00c0\U0001F600x", "??x", 2},  // A grave, an emoji
        {"a\xff"
         "b\xc3",
         "a?b?", 2},                           // invalid byte, cut sequence
        {"\xc0\xaf\xed\xa0\x80", "?????", 5},  // overlong form, surrogate
        {"Why? \u00fc\u03a9", "Why? \x81\xea", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oem);
        EXPECT_EQ(vh::Utf8ToOem(c.utf8), c.oem);
        std::string out = "kept ";
        EXPECT_EQ(vh::AppendUtf8AsOem(out, c.utf8), c.replaced);
        EXPECT_EQ(out, std::string("kept ") + c.oem);
    }
}

}  // namespace

// Documents for other programs take the Windows ANSI code page: its Latin 1 half and the typographic
// characters of 0x80..0x9F; anything else, and broken UTF-8, becomes '?'.
TEST(CodePage, AnsiCodePageTakesLatinOneAndItsPunctuation) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"20\u00b0C Caf\u00e9",
         "20\xb0"
         "C Caf\xe9"},
        {"\u20ac \u2013 \u2014 \u2026 \u201cq\u201d \u0160\u017e\u0178",
         "\x80 \x96 \x97 \x85 \x93q\x94 \x8a\x9e\x9f"},
        {"\u00a0\u00ff", "\xa0\xff"},
        {"\u03b1 \u2500 \u0080", "? ? ?"},  // Greek, box drawing, a C1 control
        {"a\xff"
         "b\xc3",
         "a?b?"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(vh::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    // Read back, each byte with a character gives that character again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vh::AnsiToUtf8(cases[i].ansi), cases[i].utf8) << cases[i].utf8;
    EXPECT_EQ(vh::AnsiToUtf8("a\x81z"), "a\u0081z") << "a byte without a character keeps its code";
}
