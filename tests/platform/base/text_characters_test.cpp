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

}  // namespace
