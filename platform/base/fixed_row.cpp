#include "platform/base/fixed_row.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/format.h"

namespace vh {

namespace {

void AppendRightAligned(std::string& out, const char* text, std::size_t size, int width) {
    if (width > 0 && static_cast<std::size_t>(width) > size)
        out.append(static_cast<std::size_t>(width) - size, ' ');
    out.append(text, size);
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
    if (std::isinf(magnitude)) {
        std::memcpy(p, "INF", 3);
        p += 3;
    } else if (std::isnan(magnitude)) {
        std::memcpy(p, "NAN", 3);
        p += 3;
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
