/*
 * Pins down the text that the vh formatting functions produce, in two ways. Tables and single
 * checks give the expected text literally, for floating-point, integer, text and star conversions,
 * and for the forms that append to a string or fill a bounded buffer. A random run then compares
 * results with snprintf, whose exponents are first widened to three digits. The random generators
 * have fixed seeds, so a failing value comes back on the next run.
 */
#include "platform/base/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase; a failing parameter is then shown as format and value instead of raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.format << " of " << c.value;
}

class FormatFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, MatchesTheFilesOfTheOriginalRuntime) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(vh::Format(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

// Each row is worked out by hand. 2.675 is stored slightly below its decimal value and gives 2.67,
// while 0.125 is exact, a true tie, and goes to the even 0.12. With %g, 123456 has exponent 5,
// below the default precision of 6, and stays fixed; 123456789 has exponent 8 and switches to the
// exponent form.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloat,
    ::testing::Values(
        // Three exponent digits, and field widths count the third one.
        FloatCase{"%+12.4E", 100.0, "+1.0000E+002"}, FloatCase{"%12.6E", 12.34568, "1.234568E+001"},
        FloatCase{"%1.5g", 1e-5, "1e-005"}, FloatCase{"%e", 0.0, "0.000000e+000"},
        FloatCase{"%.3e", 1e100, "1.000e+100"}, FloatCase{"%.3e", 1.5e-300, "1.500e-300"},
        FloatCase{"%E", 4.9e-324, "4.940656E-324"}, FloatCase{"%g", 1e300, "1e+300"},
        FloatCase{"%G", 1.5e-10, "1.5E-010"}, FloatCase{"%g", 123456789.0, "1.23457e+008"},
        FloatCase{"%g", 123456.0, "123456"}, FloatCase{"%g", 0.0001, "0.0001"},
        FloatCase{"%.0e", 12345.0, "1e+004"},
        // Rounding at the last digit: decided by the exact binary value, halves to even.
        FloatCase{"%.2f", 2.675, "2.67"}, FloatCase{"%.2f", 0.125, "0.12"}, FloatCase{"%.0f", 2.5, "2"},
        FloatCase{"%.0f", 3.5, "4"}, FloatCase{"%.4E", 9.99994999, "9.9999E+000"},
        FloatCase{"%.2E", 1.125, "1.12E+000"}, FloatCase{"%.4E", 9.99996, "1.0000E+001"},
        FloatCase{"%.3g", 9.9996, "10"}, FloatCase{"%12.4E", 9.99999e99, " 1.0000E+100"},
        // Signs, negative zero, flags.
        FloatCase{"%+12.4E", -0.0, "-0.0000E+000"}, FloatCase{"%13.4E", 1.0, "  1.0000E+000"},
        FloatCase{"%.1f", -0.04, "-0.0"}, FloatCase{"% .2f", 1.0, " 1.00"},
        FloatCase{"%-10.2f|", 3.14159, "3.14      |"}, FloatCase{"%010.3f", -2.5, "-00002.500"},
        FloatCase{"%012.3E", 1234.5, "001.234E+003"}, FloatCase{"%#.0f", 3.0, "3."},
        FloatCase{"%#g", 1.5, "1.50000"}, FloatCase{"%#.3e", 1.0, "1.000e+000"},
        // Infinities and NaN: no zero padding, the sign kept.
        FloatCase{"%10.3f", std::numeric_limits<double>::infinity(), "       inf"},
        FloatCase{"%+E", -std::numeric_limits<double>::infinity(), "-INF"},
        FloatCase{"%08g", std::numeric_limits<double>::quiet_NaN(), "     nan"},
        // Long fixed output beyond the fast path.
        FloatCase{"%.0f", 1e300,
                  "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137"
                  "5080447864"
                  "043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788"
                  "0900593689"
                  "532349707999450811190389676408800746527427801424945792587888200568428381156694721963868654"
                  "59400540160"}));

struct IntCase {
    const char* format;
    long long value;
    const char* expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.format << " of " << c.value;
}

class FormatInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(FormatInteger, FollowsPrintf) {
    const IntCase& c = GetParam();
    EXPECT_EQ(vh::Format(c.format, c.value), c.expected) << c.format;
}

// A precision cancels the zero flag, so %08.3lld of 7 is padded with blanks to "     007". Zero at
// precision 0 prints no digit, and zero gets no 0x prefix even with #. As unsigned, -1 is 2^64 -
// 1.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatInteger,
    ::testing::Values(IntCase{"%5lld", 42, "   42"}, IntCase{"%-5lld|", -42, "-42  |"},
                      IntCase{"%+lld", 0, "+0"}, IntCase{"%05lld", -42, "-0042"}, IntCase{"%.3lld", 7, "007"},
                      IntCase{"%8.3lld", -7, "    -007"}, IntCase{"%08.3lld", 7, "     007"},
                      IntCase{"%.0lld", 0, ""},
                      IntCase{"%lld", std::numeric_limits<long long>::min(), "-9223372036854775808"},
                      IntCase{"%llx", 255, "ff"}, IntCase{"%#llX", 255, "0XFF"}, IntCase{"%#llx", 0, "0"},
                      IntCase{"%llo", 8, "10"}, IntCase{"%#llo", 0, "0"},
                      IntCase{"%llu", -1, "18446744073709551615"}));

TEST(Format, NarrowIntegerArgumentsAndTextConversions) {
    EXPECT_EQ(vh::Format("%d %i %u %x", -1, 12, 4294967295u, 0xABCu), "-1 12 4294967295 abc");
    // The length modifiers narrow the promoted argument: 70000 - 65536 = 4464 for a short, 300 -
    // 256 = 44 for an unsigned char.
    EXPECT_EQ(vh::Format("%hd %hhu", 70000, 300), "4464 44");
    EXPECT_EQ(vh::Format("%zu %ld", static_cast<std::size_t>(5), -5L), "5 -5");
    EXPECT_EQ(vh::Format("[%s][%6s][%-6s][%.2s]", "abc", "abc", "abc", "abc"), "[abc][   abc][abc   ][ab]");
    // Fields count characters, as the files hold one byte for each.
    EXPECT_EQ(vh::Format("[%-6s][%6s][%.3s]", "Caf\u00e9", "\u00b5m", "d\u00f6rfli"),
              "[Caf\u00e9  ][    \u00b5m][d\u00f6r]");
    EXPECT_EQ(vh::Format("%c%3c%-3c|", 'a', 'b', 'c'), "a  bc  |");
    // Wide text follows the same counting: the two characters of the second argument get four
    // blanks in a width of 6, although the first of them takes two bytes in the result.
    EXPECT_EQ(vh::Format("[%ls][%6.2ls][%lc]", L"d\u00f6rfli", L"\u00b5m", static_cast<wint_t>(L'\u00b0')),
              "[d\u00f6rfli][    \u00b5m][\u00b0]");
    EXPECT_EQ(vh::Format("100%%"), "100%");
    const char* unknown = "%y|%";  // not checked at compile time, as a format from a string table
    // An unknown conversion and a lone percent sign at the end are copied through unchanged.
    EXPECT_EQ(vh::Format(unknown, 1), "%y|");
}

TEST(Format, DecimalTextWritesWhatPercentLldWrites) {
    std::vector<long long> values = {0,
                                     7,
                                     -1,
                                     10,
                                     -10,
                                     99999,
                                     100000,
                                     std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::min(),
                                     std::numeric_limits<long long>::max(),
                                     std::numeric_limits<long long>::min()};
    std::mt19937_64 random(20261214);
    // The shift spreads the magnitudes: at 0 the full 64 bits remain, at 59 only values from -16
    // to 15, with the sign kept. Unshifted random numbers would hardly ever be short.
    for (int i = 0; i < 1000; ++i) values.push_back(static_cast<long long>(random()) >> (i % 60));
    for (long long value : values)
        EXPECT_EQ(vh::DecimalText(value).View(), vh::Format("%lld", value)) << value;
}

TEST(Format, StarTakesWidthAndPrecisionFromTheArguments) {
    // A negative width from the arguments means left alignment, so -3 with 9 gives "9  ".
    EXPECT_EQ(vh::Format("%*d|%-*d|%*d", 4, 7, 3, 8, -3, 9), "   7|8  |9  ");
    EXPECT_EQ(vh::Format("%.*f|%*.*E", 2, 3.14159, 12, 3, 1.0), "3.14|  1.000E+000");
    EXPECT_EQ(vh::Format("%.*f", -1, 1.5), "1.500000");  // a negative precision counts as none
}

TEST(Format, AppendAndBoundedForms) {
    std::string out = "x=";
    // The result counts the ten characters added, not the twelve that the string then holds.
    EXPECT_EQ(vh::AppendFormat(out, "%+.2E", 1234.0), 10);
    EXPECT_EQ(out, "x=+1.23E+003");

    char buffer[8];
    // The result is the full length, 12, although only seven characters and the terminator fit; a
    // caller can detect truncation by comparing it with the buffer size.
    EXPECT_EQ(vh::FormatTo(buffer, sizeof buffer, "%12.4E", 1.0), 12);
    EXPECT_STREQ(buffer, " 1.0000");
    // The length is in bytes here, unlike field widths: six characters, one of them two bytes
    // long, make 7. Three bytes of room hold the d and the whole two-byte character.
    EXPECT_EQ(vh::FormatTo(buffer, 4, "d\u00f6rfli"), 7);
    EXPECT_STREQ(buffer, "d\u00f6");
    // With room for two bytes the two-byte character would be cut in half, so it is dropped whole
    // and only the d remains.
    EXPECT_EQ(vh::FormatTo(buffer, 3, "d\u00f6rfli"), 7);
    EXPECT_STREQ(buffer, "d");
    EXPECT_EQ(vh::FormatTo(buffer, 1, "%d", 5), 1);
    EXPECT_STREQ(buffer, "");
}

// Digits and rounding come from the C library; only the exponent differs.
std::string WithThreeDigitExponent(std::string text) {
    // Skipping the letter and the sign, e + 2 is where the exponent digits start. For "1.5e+07"
    // that is 5 of 7 characters, so two digits are present and one zero goes in, giving
    // "1.5e+007". Text without an exponent, including inf, passes unchanged.
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string::npos && text.size() - (e + 2) < 3)
        text.insert(e + 2, 3 - (text.size() - (e + 2)), '0');
    return text;
}

TEST(Format, AgreesWithTheCLibraryOnRandomValues) {
    std::mt19937_64 random(20240611);
    // The range reaches past both ends of double: powers near -320 give subnormal values, and
    // those from 309 up give infinity.
    std::uniform_int_distribution<int> exponent(-320, 320);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    const char* formats[] = {"%.4E",  "%+.4E", "%.6e",  "%g",   "%.3g",
                             "%.10G", "%.2f",  "% .5f", "%.0e", "%.15e"};
    for (int i = 0; i < 20000; ++i) {
        const double value = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        for (const char* format : formats) {
            // Besides very long fixed output, this keeps infinities away from the %f forms; the
            // other formats still get them.
            if (format[std::strlen(format) - 1] == 'f' && std::fabs(value) > 1e30) continue;
            char expected[512];
            std::snprintf(expected, sizeof expected, format, value);
            ASSERT_EQ(vh::Format(format, value), WithThreeDigitExponent(expected))
                << format << " of " << value;
        }
    }
}

}  // namespace
