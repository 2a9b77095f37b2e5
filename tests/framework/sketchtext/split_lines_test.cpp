/*
 * Checks the splitting of text into lines, both into a list and within the string itself.
 */
#include "framework/sketchtext/split_lines.h"

#include <gtest/gtest.h>

using namespace vh::framework;

namespace {

// CR LF and LF CR each count as one break, while CR CR LF is two, a lone CR and a pair.
TEST(SplitLines, EveryKindOfBreakIsOneAndATrailingBreakAddsNoLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"\r\n", {""}},
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\n", {"a", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.text), c.lines) << '"' << c.text << '"';
}

// Seven characters shrink to five, as the last break leaves no NUL in the text.
TEST(SplitLines, InPlaceTheBreaksBecomeSingleNuls) {
    std::string text = "ab\r\ncd\n";
    EXPECT_EQ(SplitLinesInPlace(text), 2);
    EXPECT_EQ(text, std::string("ab\0cd", 5));
}

}  // namespace
