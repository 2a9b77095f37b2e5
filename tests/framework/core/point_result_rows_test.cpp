/*
 * Checks the text rows that carry tensor and pore-pressure results for a point of an element. Two
 * tests format doubles into a FixedRow, compare the text exactly and parse it back into floats;
 * the last one gives hand-written rows to the parsers alone, to fix which are taken and which
 * refused.
 */
#include "framework/core/point_result_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace vh::framework {
namespace {

TEST(PointResultRows, TensorRowIsWrittenWithThreeDigitExponentsAndReadsBack) {
    vh::FixedRow row;
    // The text is copied into a std::string because the parser is given a C string through
    // c_str().
    const std::string text(FormatPointTensorRow(row, 12, 9, -125.5, 0.0, 3.25e-7, 1.0e12));
    EXPECT_EQ(text, "   12    9 -1.255000E+002 +0.000000E+000 +3.250000E-007 +1.000000E+012");
    PointTensorRow read;
    ASSERT_TRUE(ParsePointTensorRow(text.c_str(), read));
    EXPECT_EQ(read.element, 12);
    EXPECT_EQ(read.point, 9);
    EXPECT_EQ(read.x, -125.5f);
    EXPECT_EQ(read.y, 0.0f);
    // Exact comparison holds because the six decimals written keep these values whole: 3.25e-7 is
    // written as +3.250000E-007 and reads back to the same float.
    EXPECT_EQ(read.z, 3.25e-7f);
    EXPECT_EQ(read.xy, 1.0e12f);
}

TEST(PointResultRows, PorePressureRowIsWrittenAndReadsBack) {
    vh::FixedRow row;
    const std::string text(FormatPointPorePressureRow(row, 100000, 3, 98.1, -4.5));
    // The element column is five wide and 100000 has six digits, so everything behind it moves one
    // place to the right. The row must still read back, which rules out a parser bound to fixed
    // columns.
    EXPECT_EQ(text, "100000    3 +9.810000E+001 -4.500000E+000") << "a wide number takes the room it needs";
    PointPorePressureRow read;
    ASSERT_TRUE(ParsePointPorePressureRow(text.c_str(), read));
    EXPECT_EQ(read.element, 100000);
    EXPECT_EQ(read.point, 3);
    EXPECT_EQ(read.pressure, 98.1f);
    EXPECT_EQ(read.excessPressure, -4.5f);
}

TEST(PointResultRows, RowsThatDoNotReadAreRefused) {
    struct Case {
        const char* text;
        bool tensor;  // else a pore-pressure row
        bool reads;
    };
    // A tensor row needs all four values, each finite. A pore-pressure row needs only the first,
    // but a second one that is present must be finite too: "+1.0E+000" alone reads, "+1.0E+000
    // inf" does not.
    const Case cases[] = {
        {"    1    1  +1.0E+000  +2.0E+000  +3.0E+000  +4.0E+000", true, true},
        {"    1    1  +1.0E+000  +2.0E+000  +3.0E+000", true, false},  // cut short
        {"    1    1  +1.0E+000  +2.0E+000  nan  +4.0E+000", true, false},
        {"    1    1  +1.0E+000  inf  +3.0E+000  +4.0E+000", true, false},
        {"    1    1  +1.0E+000  +2.0E+000  +3.0E+000  -1.0E+999", true, false},  // overflows to infinity
        {"    1 x  +1.0E+000  +2.0E+000  +3.0E+000  +4.0E+000", true, false},
        {"    2    4  +1.0E+000", false, true},  // the pressure alone, as older readers took it
        {"    2    4  +1.0E+000  +5.0E+000", false, true},
        {"    2    4", false, false},
        {"    2    4  nan  +5.0E+000", false, false},
        {"    2    4  +1.0E+000  inf", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        if (c.tensor) {
            PointTensorRow row;
            EXPECT_EQ(ParsePointTensorRow(c.text, row), c.reads) << c.text;
        } else {
            PointPorePressureRow row;
            EXPECT_EQ(ParsePointPorePressureRow(c.text, row), c.reads) << c.text;
        }
    }
}

}  // namespace
}  // namespace vh::framework
