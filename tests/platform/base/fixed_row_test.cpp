#include "platform/base/fixed_row.h"

#include <gtest/gtest.h>

#include <bit>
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
    // Values exactly halfway between two last digits (odd multiples of a power of two that end in a 5 one
    // place past the digits shown), their neighbours one unit of the last place away, and the powers of ten
    // with theirs: where rounding to nearest even decides and where the exponent changes.
    for (const int precision : {4, 6}) {
        for (int places = 1; places <= 10; ++places) {
            // n / 2^places with n odd has `places` decimals, the last a 5; it lies halfway between two
            // values of precision + 1 significant digits when its leading digit is this many places up.
            const int leading = precision + 1 - places;
            const double scale = std::ldexp(1.0, places);
            const double lowest = std::ceil(std::pow(10.0, leading) * scale);
            const double highest = std::floor(std::pow(10.0, leading + 1) * scale);
            if (highest - lowest < 2) continue;
            std::uniform_real_distribution<double> within(lowest, highest - 1);
            for (int i = 0; i < 300; ++i) {
                const double n = 2 * std::floor(within(random) / 2) + 1;
                const double value = n / scale;
                for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
                    ExpectSameAsFormat(near);
                    ExpectSameAsFormat(-near * std::ldexp(1.0, places % 3));
                    ExpectSameAsFormat(static_cast<float>(near));
                }
            }
        }
    }
    for (int power = -40; power <= 40; ++power) {
        const double ten = std::pow(10.0, power);
        for (const double value : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300)}) {
            ExpectSameAsFormat(value);
            ExpectSameAsFormat(static_cast<float>(value));
            ExpectSameAsFormat(std::nextafter(static_cast<float>(value), 0.0f));
            ExpectSameAsFormat(std::nextafter(static_cast<float>(value), 1e30f));
        }
    }
}

// Single-precision values of a few whole binades, as the result tables hold them: every 37th.
TEST(FixedRow, ExponentFieldsOfWholeBinadesOfSinglePrecisionValues) {
    vh::FixedRow row;
    for (const float start : {1.0f, 8.0f, 1e-3f, 3e7f}) {
        const uint32_t first = std::bit_cast<uint32_t>(start);
        for (uint32_t bits = first; bits < first + (1u << 23); bits += 37) {
            const float value = std::bit_cast<float>(bits);
            for (const ExponentForm& form : {kForms[1], kForms[3]}) {
                row.Clear().Exponent(value, form.width, form.precision, form.plus);
                ASSERT_EQ(row.View(), vh::Format(form.format, static_cast<double>(value)))
                    << form.format << " of " << std::hexfloat << value;
            }
        }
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
