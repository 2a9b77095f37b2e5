#include "platform/base/fixed_row.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/base/format.h"

namespace {

struct ExponentForm {
    const char* format;
    int width, precision;
    bool plus;
};
// The forms of the result tables, and one without a width.
const ExponentForm kForms[] = {{"%+14.6E", 14, 6, true}, {"%+15.6E", 15, 6, true}, {"%12.4E", 12, 4, false},
                               {"%13.4E", 13, 4, false}, {"%+15.4E", 15, 4, true}, {"%+13.4E", 13, 4, true},
                               {"%.3E", 0, 3, false}};

void ExpectSameAsFormat(double value) {
    vh::FixedRow row;
    for (const ExponentForm& form : kForms) {
        row.Clear().Exponent(value, form.width, form.precision, form.plus);
        ASSERT_EQ(row.View(), vh::Format(form.format, value))
            << form.format << " of " << std::hexfloat << value;
    }
}

TEST(FixedRow, ExponentFieldsAreWhatTheFormatterWrites) {
    const double edges[] = {0.0, -0.0, 1.0, -1.0, 100.0,
                            // Rounding that carries into the next power of ten, at both precisions.
                            9.9999995, -9.99995e-100, 9.9999996e99,
                            // Exponents of two and three digits on both sides.
                            1e-99, 1e-100, 1e99, 1e100, 1.5e-308, std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN()};
    for (const double value : edges) ExpectSameAsFormat(value);

    std::mt19937_64 random(55);
    // Any bit pattern, so every exponent and sign shows up.
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        ExpectSameAsFormat(value);
    }
    // Single-precision values, as the tables hold them, over the ranges results take.
    std::uniform_real_distribution<double> exponent(-45, 39), mantissa(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        ExpectSameAsFormat(static_cast<float>(mantissa(random) * std::pow(10.0, exponent(random))));
    }
    // Halfway cases of the last digit shown.
    for (int i = 0; i < 2000; ++i) {
        const double digits = std::floor(std::abs(mantissa(random)) * 1e6) + 0.5;
        ExpectSameAsFormat((1.0 + digits * 1e-6) * std::pow(10.0, std::floor(exponent(random))));
    }
}

TEST(FixedRow, IntegerFieldsAndWholeRowsAreWhatTheFormatterWrites) {
    const long long values[] = {0, 1, -1, 9, 10, 99999, 100000, -9999, -10000, INT_MAX, INT_MIN, LLONG_MIN};
    vh::FixedRow row;
    for (const long long value : values) {
        for (const int width : {0, 4, 5, 8}) {
            row.Clear().Integer(value, width);
            EXPECT_EQ(row.View(), vh::Format("%*lld", width, value)) << value << " in " << width;
        }
    }
    row.Clear().Integer(12, 5).Text(" ").Exponent(-3.5, 14, 6, true).Text(" ");
    row.Integer(7, 4);
    EXPECT_EQ(row.View(), vh::Format("%5d %+14.6E %4d", 12, -3.5, 7));
}

}  // namespace
