/*
 * Checks the in-place text helpers on character buffers and on std::string. The trimming cases run
 * each text through both overloads, so the two must agree. The buffer is refilled between calls
 * because trimming changes it.
 */
#include "framework/core/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vh::framework;

namespace {

TEST(TextHelpers, Trimming) {
    struct Case {
        const char* text;
        const char* leading;
        const char* trailing;
    };
    // A tab is not a blank here: the one in front of "ab" survives both trims, while the space
    // behind goes.
    const Case cases[] = {
        {"  ab", "ab", "  ab"}, {"ab  ", "ab  ", "ab"}, {" a b ", "a b ", " a b"},
        {"   ", "   ", ""},     {"", "", ""},           {"\tab ", "\tab ", "\tab"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::strcpy(buffer, c.text);
        TrimLeadingBlanks(buffer);
        EXPECT_STREQ(buffer, c.leading) << '"' << c.text << '"';
        std::strcpy(buffer, c.text);
        TrimTrailingBlanks(buffer);
        EXPECT_STREQ(buffer, c.trailing) << '"' << c.text << '"';

        std::string text = c.text;
        TrimLeadingBlanks(text);
        EXPECT_EQ(text, c.leading);
        text = c.text;
        TrimTrailingBlanks(text);
        EXPECT_EQ(text, c.trailing);
    }
}

TEST(TextHelpers, ClearToBlanksLeavesAnEmptyTextInABlankBuffer) {
    char buffer[6] = "abcde";
    ClearToBlanks(buffer, 5);
    // Six bytes are compared: a zero, three blanks, the zero that ends the five cleared bytes, and
    // the array's own terminator past the given size.
    EXPECT_EQ(std::memcmp(buffer, "\0   \0", 6), 0);
    char one[2] = "x";
    ClearToBlanks(one, 1);
    EXPECT_EQ(one[0], '\0');
    ClearToBlanks(one, 0);  // nothing to do, nothing written
}

TEST(TextHelpers, CharInSetAndCopy) {
    EXPECT_EQ(CharInSet("+-.eE", 'e'), 1);
    EXPECT_EQ(CharInSet("+-.eE", 'x'), 0);
    // The set's terminator is not one of its characters.
    EXPECT_EQ(CharInSet("+-.eE", '\0'), 0);
    EXPECT_EQ(CharInSet("", 'a'), 0);
    char target[8];
    EXPECT_EQ(CopyString(target, "abc"), target);
    EXPECT_STREQ(target, "abc");
}

}  // namespace
