#include "platform/base/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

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

namespace scan {

// Targets of every line form, filled with a mark before each reading so that a field left alone shows.
struct Fields {
    int i[14];
    float f[6];
    double d[2];
    long long l[2];
    void Mark() {
        for (int& x : i) x = -777;
        for (float& x : f) x = -777.0f;
        for (double& x : d) x = -777.0;
        for (long long& x : l) x = -777;
    }
    bool operator==(const Fields& other) const {
        // Bit for bit: a NaN or a negative zero must come out as the C library makes it.
        return std::memcmp(this, &other, sizeof *this) == 0;
    }
};

// The line forms of the data files, read by a scanner given as a generic callable.
template <class Scanner>
int ReadForm(int form, Scanner scan, const char* text, Fields& x) {
    switch (form) {
        case 0:
            return scan(text, "%d %f %f %f %f %1d %2d %1d %2d %f", &x.i[0], &x.f[0], &x.f[1], &x.f[2],
                        &x.f[3], &x.i[1], &x.i[2], &x.i[3], &x.i[4], &x.f[4]);
        case 1:
            return scan(text, "%d%d%d%d%d%d%d%d%d%d%d%f%d%d", &x.i[0], &x.i[1], &x.i[2], &x.i[3], &x.i[4],
                        &x.i[5], &x.i[6], &x.i[7], &x.i[8], &x.i[9], &x.i[10], &x.f[0], &x.i[11], &x.i[12]);
        case 2:
            return scan(text, "%*d %f %f %d", &x.f[0], &x.f[1], &x.i[0]);
        case 3:
            return scan(text, "%d %d %*e %e", &x.i[0], &x.i[1], &x.f[0]);
        case 4:
            return scan(text, " %lf %lf", &x.d[0], &x.d[1]);
        case 5:
            return scan(text, "%*s %d", &x.i[0]);
        case 6:
            return scan(text, "%*s %lld %f %*s %lld", &x.l[0], &x.f[0], &x.l[1]);
        case 7:
            return scan(text, "%d %lld %*d %lf", &x.i[0], &x.l[0], &x.d[0]);
        default:
            return scan(text, "%d %g %E", &x.i[0], &x.f[0], &x.f[1]);
    }
}
constexpr int kForms = 9;

void ExpectSameAsCLibrary(const char* text) {
    const auto quick = [](const char* t, const char* f, auto... a) { return vh::ScanNumbers(t, f, a...); };
    const auto library = [](const char* t, const char* f, auto... a) { return std::sscanf(t, f, a...); };
    for (int form = 0; form < kForms; ++form) {
        Fields got, expected;
        got.Mark();
        expected.Mark();
        const int count = ReadForm(form, quick, text, got);
        EXPECT_EQ(count, ReadForm(form, library, text, expected)) << "form " << form << ": \"" << text << '"';
        EXPECT_TRUE(got == expected) << "form " << form << ": \"" << text << '"';
    }
}

}  // namespace scan

TEST(NumberParse, ScanNumbersAcceptsAndReadsWhatSscanfDoes) {
    vh::UseCNumberFormat();
    const char* lines[] = {
        // Lines as the files hold them.
        "    1 +0.0000e+000 +1.0000e+001 +0.0000e+000 +0.0000e+000 100000 +0.0000e+000",
        "    1    2    3    4    5    0    0    0    0    1    4 +1.0000e+000    0    0", "    1 -2.5 3 7",
        "12 34 1.5e3 -2.25E-2", "  3.25  -1e300", "+1.5 -0.0 99",
        // Empty, blank and short lines: EOF before the first field, or the fields read so far.
        "", "   ", "\t\r\n", "7", "7 ", "7 8", "1 2 3",
        // Packed fields cut by their widths, and signs that use up a width.
        "1 0 0 0 0 10203 5", "1 0 0 0 0 1-203 5", "1 0 0 0 0 -1 2 3 4", "1 0 0 0 0 12 3 4 5 6",
        "1 0 0 0 0 1 +2",
        // Integers beyond int and beyond long.
        "2147483647 2147483648 -2147483649 4294967297", "99999999999999999999 -99999999999999999999 1",
        "9223372036854775807 9223372036854775808 -9223372036854775808 -9223372036854775809",
        "18446744073709551616 1", "000000000000000000000000012 -0",
        // Numbers the quick reading leaves to the C library: partly valid, special, hexadecimal, odd forms.
        "1e 2 3", "1e+ 2 3", "1.5.2 3", "5x 6", "1,5 2", "-x 1", "+ 1", "- 1", ". 1", "inf nan",
        "-INFINITY 2", "nan(123) 4", "0x1p3 2", "0x 2", "12-5 3", "1 2 3e", ".5 -.5 5.", "+.5e+1 -5.E-1 1",
        // Out of the float range, the smallest subnormals and their neighbours.
        "1 1e39 -1e39 1e-39 1e-46", "1 3.4028235e38 3.4028236e38 1.4e-45 7e-46 7.1e-46", "1 1e-400 1e400",
        "1 0.000000000000000000000000000000000000000000001 123456789012345678901234567890",
        "1 2.2250738585072011e-308 4.9e-324 2e-324 2.5e-324",
        // Around the largest digits and powers of ten each type holds exactly, where a quick product or
        // quotient would round twice.
        "1 16777216 16777217 1.6777217e7 0.000000000016777217", "1 9007199254740993 1e22 1e23 1e-22 -0e5",
        "1 +9.9999e+010 +9.9999e-011 -1.0000e+010 1.00000000000000000001 0.30000000000000000000000001",
        // Words, as keyword lines hold them.
        "NODES 25", "TIME  10 +0.0 +1.0", "x", "1 x", "1 2 x 3"};
    for (const char* line : lines) scan::ExpectSameAsCLibrary(line);

    // Random lines of number-like pieces.
    const char* pieces[] = {"0",  "1",    "-",     "+",  ".",  "e",  "E",  "5",
                            "9",  "12",   "x",     " ",  " ",  "  ", "\t", "3.5",
                            "-7", "1e-3", "2E+38", "e5", "00", "i",  "n",  "2147483648"};
    std::mt19937 random(3);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 24);
    for (int n = 0; n < 20000; ++n) {
        std::string line;
        for (std::size_t k = length(random); k > 0; --k) line += pieces[piece(random)];
        scan::ExpectSameAsCLibrary(line.c_str());
    }
    // Random finite floats written in every way the files and the users write them.
    std::uniform_int_distribution<uint32_t> bits;
    for (int n = 0; n < 20000; ++n) {
        const uint32_t b = bits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v)) continue;
        for (const char* format : {"%d %+.4e %.9g %.3f", "%d %.20e %g %.1f"}) {
            const std::string line =
                vh::Format(format, n, static_cast<double>(v), static_cast<double>(v), static_cast<double>(v));
            scan::ExpectSameAsCLibrary(line.c_str());
        }
    }
}

// A row of numbers holds its fields and nothing else: a field the scan stopped inside, a word after the last
// field read, or an integer written as a real is not a whole row.
TEST(NumberParse, ScannedFieldsWholeTakesOnlyTheFieldsEachToItsEnd) {
    struct Case {
        const char* line;
        const char* format;
        int read;
        bool whole;
    };
    const Case cases[] = {
        {"    3 +7.000000E+000 +0.0E+000 ", "%d %f %f", 3, true},
        {"    3 +7.000000E+000", "%d %f %f", 2, true},
        {"KEY  12", "%*s %d", 1, true},
        {"    3 +7.0\x01"
         "000000E+000",
         "%d %f", 2, false},
        {"    3 +7.000000E+000 x", "%d %f", 2, false},
        {"    3 +7.000000E+000 +1", "%d %f %f", 2, false},
        {"    3.0 +7.0", "%d %f", 2, false},
        {"    +", "%d", 1, false},
        {"", "%d", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vh::ScannedFieldsWhole(c.line, c.format, c.read), c.whole) << c.line;
}

// A row of a data file is its fields alone: whatever follows the last field read, by the quick reading or
// by the C library's, refuses it; a row that ends early is the reader's to judge.
TEST(NumberParse, AWholeRowHoldsItsFieldsAndNothingAfterThem) {
    vh::UseCNumberFormat();
    struct Case {
        const char* text;
        const char* format;
        int read;  // -1: refused
    } const cases[] = {
        {" +1.0000e+003 +1.0000e-005\r", "%f %f", 2},
        {" +1.0000e+0 3 +1.0000e-005", "%f %f", -1},  // a number split by a blank
        {" 1 2 3", "%d %d", -1},
        {"1.0x5 2", "%f %f", -1},
        {"1 2 x", "%d %d %d", -1},
        {"1 2", "%d %d %d", 2},
        {"1 2 ", "%d %d %d", 2},
        {"", "%d", -1},
        {"    1 +0.0000e+000 +1.0000e+001 +0.0000e+000 +0.0000e+000 100000 +0.0000e+000",
         "%d %f %f %f %f %1d%2d%1d%2d %f", 10},
        {"    1 +0.0000e+000 +1.0000e+001 +0.0000e+000 +0.0000e+000 1000000 +0.0000e+000",
         "%d %f %f %f %f %1d%2d%1d%2d %f", -1},
        {" TIME 2 +0.0 +1.0", "%*s %lld %f %f", 3},
        {" TIME 2 +0.0 +1.0 7", "%*s %lld %f %f", -1},
        {"1 nan", "%d %f", 2},     // the C library's reading; finiteness is the reader's rule
        {"1 nan x", "%d %f", -1},  // ... and what follows it still counts
        {"1 0x1p3", "%d %f", 2},
        {"1 2 3", "%d %*d %d", 2},
        {"1 2 3 4", "%d %*d %d", -1},
        {"2147483647 -2147483648", "%d %d", 2},
        {"1e+308 1", "%d %d", -1},                      // the 1 of a real is no whole number
        {"+1.0000e+001 +4.5000e+001", "%d %f %f", -1},  // a field lost, the others moved up
        {"2147483648 0", "%d %d", -1},                  // beyond an int
        {"1 -2147483649", "%d %d", -1},
        {" TIME 4294967297 +0.0 +1.0", "%*s %lld %f %f", 3},  // a long long field holds it
    };
    for (const Case& c : cases) {
        long long a[4] = {};
        float f[4] = {};
        int i[10] = {};
        int got = 0;
        const std::string format = c.format;
        if (format == "%f %f") {
            got = vh::ScanWholeRow(c.text, "%f %f", &f[0], &f[1]);
        } else if (format == "%d %d") {
            got = vh::ScanWholeRow(c.text, "%d %d", &i[0], &i[1]);
        } else if (format == "%d %d %d") {
            got = vh::ScanWholeRow(c.text, "%d %d %d", &i[0], &i[1], &i[2]);
        } else if (format == "%d") {
            got = vh::ScanWholeRow(c.text, "%d", &i[0]);
        } else if (format == "%*s %lld %f %f") {
            got = vh::ScanWholeRow(c.text, "%*s %lld %f %f", &a[0], &f[0], &f[1]);
        } else if (format == "%d %f") {
            got = vh::ScanWholeRow(c.text, "%d %f", &i[0], &f[0]);
        } else if (format == "%d %f %f") {
            got = vh::ScanWholeRow(c.text, "%d %f %f", &i[0], &f[0], &f[1]);
        } else if (format == "%d %*d %d") {
            got = vh::ScanWholeRow(c.text, "%d %*d %d", &i[0], &i[1]);
        } else {
            got = vh::ScanWholeRow(c.text, "%d %f %f %f %f %1d%2d%1d%2d %f", &i[0], &f[0], &f[1], &f[2],
                                   &f[3], &i[1], &i[2], &i[3], &i[4], &f[0]);
        }
        EXPECT_EQ(got, c.read) << '"' << c.text << "\" as " << c.format;
    }
}
