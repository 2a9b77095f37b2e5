#include "platform/base/fixed_row.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/base/format.h"

namespace vh {

namespace {

void AppendRightAligned(std::string& out, const char* text, std::size_t size, int width) {
    if (width > 0 && static_cast<std::size_t>(width) > size)
        out.append(static_cast<std::size_t>(width) - size, ' ');
    out.append(text, size);
}

// Powers of ten from 1e-44 to 1e44, each the double nearest to it (exact up to 1e22).
constexpr int kLeastTen = -44, kMostTen = 44;
constexpr double kTens[kMostTen - kLeastTen + 1] = {
    1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30,
    1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,
    1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,
    1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
    1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44};

// The precision + 1 significant digits of a positive finite magnitude rounded to nearest, and its decimal
// exponent, as the formatter's exact conversion gives them. The scaled value is worked in double with two
// roundings, which keep its error below a millionth of a unit of the last digit, and is taken only where
// that error cannot move the rounding (not near a halfway point or a power of ten). false leaves the value
// to the exact conversion.
bool QuickDigits(double magnitude, int precision, uint64_t& digits, int& exponent) {
    if (precision < 1 || precision > 9 || !(magnitude >= 1e-30) || !(magnitude <= 1e30)) return false;
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // The magnitude lies in [2^power, 2^(power + 1)), so floor(log10(magnitude)) is this or one more.
    const int power = static_cast<int>(bits >> 52) - 1023;
    int decimal = static_cast<int>(std::floor(power * 0.30102999566398120));
    const double low = kTens[precision - kLeastTen], high = kTens[precision + 1 - kLeastTen];
    const double guard = high * 1e-15;
    double x = magnitude * kTens[precision - decimal - kLeastTen];
    if (std::fabs(x - high) <= guard) return false;
    if (x > high) {
        ++decimal;
        x = magnitude * kTens[precision - decimal - kLeastTen];
    }
    if (!(x >= low + guard) || !(x < high)) return false;
    const double whole = std::floor(x);
    const double fraction = x - whole;
    if (std::fabs(fraction - 0.5) <= guard) return false;
    digits = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == static_cast<uint64_t>(high)) {
        digits = static_cast<uint64_t>(low);
        ++decimal;
    }
    exponent = decimal;
    return true;
}

// "d.dddE+xxx" of digits (precision + 1 of them) and the exponent; the end of what was written.
char* WriteScientific(char* p, uint64_t digits, int precision, int exponent) {
    char text[12];
    for (int k = precision; k >= 0; --k) {
        text[k] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    *p++ = text[0];
    *p++ = '.';
    std::memcpy(p, text + 1, static_cast<std::size_t>(precision));
    p += precision;
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p++ = static_cast<char>('0' + e % 10);
    return p;
}

}  // namespace

FixedRow& FixedRow::Integer(long long value, int width) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    AppendRightAligned(text_, digits, static_cast<std::size_t>(end - digits), width);
    return *this;
}

FixedRow& FixedRow::Exponent(double value, int width, int precision, bool plus) {
    // Sign, the digits of the magnitude as the formatter gets them, and at least three exponent digits.
    if (precision < 0 || precision > 120) {
        // Forms no table uses: the formatter itself.
        text_ += Format(plus ? "%+*.*E" : "%*.*E", width, precision, value);
        return *this;
    }
    char field[160];
    char* p = field;
    if (std::signbit(value)) {
        *p++ = '-';
    } else if (plus) {
        *p++ = '+';
    }
    const double magnitude = std::fabs(value);
    int exponent = 0;
    if (std::isinf(magnitude)) {
        std::memcpy(p, "INF", 3);
        p += 3;
    } else if (std::isnan(magnitude)) {
        std::memcpy(p, "NAN", 3);
        p += 3;
    } else if (magnitude == 0.0 && precision >= 1 && precision <= 9) {
        p = WriteScientific(p, 0, precision, 0);
    } else if (uint64_t shown = 0; QuickDigits(magnitude, precision, shown, exponent)) {
        p = WriteScientific(p, shown, precision, exponent);
    } else {
        const auto result =
            std::to_chars(p, field + sizeof field - 2, magnitude, std::chars_format::scientific, precision);
        char* end = result.ptr;
        char* e = static_cast<char*>(std::memchr(p, 'e', static_cast<std::size_t>(end - p)));
        if (e != nullptr) {
            *e = 'E';
            const std::ptrdiff_t digits = end - (e + 2);
            if (digits < 3) {
                const std::ptrdiff_t missing = 3 - digits;
                std::memmove(e + 2 + missing, e + 2, static_cast<std::size_t>(digits));
                std::memset(e + 2, '0', static_cast<std::size_t>(missing));
                end += missing;
            }
        }
        p = end;
    }
    AppendRightAligned(text_, field, static_cast<std::size_t>(p - field), width);
    return *this;
}

}  // namespace vh
