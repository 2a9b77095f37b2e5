#include "platform/base/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/base/format.h"

namespace {

TEST(NumberParse, TakesTheLongestNumberPrefix) {
    struct Case {
        const char* text;
        double value;
        int used;
    };
    const Case cases[] = {
        {"  1.5e3xyz", 1500.0, 7}, {"-0.25", -0.25, 5}, {"+7.", 7.0, 3}, {"1.0000E+002", 100.0, 11},
        {"abc", 0.0, 0},           {"", 0.0, 0},        {"3,5", 3.0, 1}, {"1e", 1.0, 1},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(vh::ParseDouble(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.used) << c.text;
    }
    EXPECT_EQ(vh::ParseAtof(" 2.5 "), 2.5);
    EXPECT_EQ(vh::ParseAtoi(" -12x"), -12);
    EXPECT_EQ(vh::ParseAtoi("99999999999"), 2147483647);
    EXPECT_EQ(vh::ParseAtoi("-99999999999"), -2147483647 - 1);
}

TEST(NumberParse, TheUsersLocaleNeverChangesTheDecimalPoint) {
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) comma = name;
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(vh::ParseAtof("2.5"), 2.5);
    EXPECT_EQ(vh::Format("%+12.4E|%g", 2.5, 0.125), "+2.5000E+000|0.125");
    vh::UseCNumberFormat();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
