#include "platform/base/number_parse.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vh {
namespace {

// What sscanf counts as a blank.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of a field: past it the C library would take no more characters into it.
bool EndsField(char c) {
    return c == '\0' || IsBlank(c);
}

constexpr int kUseCLibrary = -2;

// An integer field at p (blanks skipped): what sscanf's %d takes, at most `width` characters when width > 0.
// The value is the C library's: strtol's, clamped to the long range, then cut to int.
bool ScanInteger(const char*& p, int width, int& value) {
    const char* q = p;
    const char* limit = width > 0 ? p + width : nullptr;
    const auto room = [&] { return limit == nullptr || q < limit; };
    bool negative = false;
    if (*q == '-' || *q == '+') {
        negative = *q == '-';
        ++q;
    }
    if (!room() || !IsDigit(*q)) return false;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; room() && IsDigit(*q); ++q) {
        const unsigned digit = static_cast<unsigned>(*q - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    // A field cut by its width may be followed by anything; one that ended by itself only by a blank.
    if (room() && !EndsField(*q)) return false;
    constexpr uint64_t kLongMax = static_cast<uint64_t>(LONG_MAX);
    long number;
    if (negative) {
        number = overflow || magnitude > kLongMax + 1 ? LONG_MIN : static_cast<long>(0 - magnitude);
    } else {
        number = overflow || magnitude > kLongMax ? LONG_MAX : static_cast<long>(magnitude);
    }
    value = static_cast<int>(number);
    p = q;
    return true;
}

// A floating field at p (blanks skipped) of plain decimal form: sign, digits with at most one point, an
// exponent with digits, then a blank or the end. Correctly rounded to T, as strtof and strtod round.
template <class T>
bool ScanReal(const char*& p, T& value) {
    const char* q = p;
    const bool plus = *q == '+';
    if (*q == '-' || *q == '+') ++q;
    int digits = 0;
    for (; IsDigit(*q); ++q) ++digits;
    if (*q == '.') {
        for (++q; IsDigit(*q); ++q) ++digits;
    }
    if (digits == 0) return false;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '-' || *e == '+') ++e;
        if (!IsDigit(*e)) return false;
        for (q = e; IsDigit(*q); ++q) {
        }
    }
    if (!EndsField(*q)) return false;
    const char* from = plus ? p + 1 : p;
    T number{};
    const auto result = std::from_chars(from, q, number, std::chars_format::general);
    // Beyond the type's range the C library's rounding to zero or infinity is kept.
    if (result.ec != std::errc() || result.ptr != q) return false;
    value = number;
    p = q;
    return true;
}

// The quick reading, or kUseCLibrary where sscanf must decide.
int ScanQuickly(const char* text, const char* format, va_list args) {
    const char* p = text;
    int assigned = 0;
    for (const char* f = format; *f != '\0';) {
        if (IsBlank(*f)) {
            while (IsBlank(*f)) ++f;
            while (IsBlank(*p)) ++p;
            continue;
        }
        if (*f != '%') return kUseCLibrary;
        ++f;
        const bool suppressed = *f == '*';
        if (suppressed) ++f;
        int width = 0;
        for (; IsDigit(*f); ++f) width = width * 10 + (*f - '0');
        const bool isLong = *f == 'l';
        if (isLong) ++f;
        const char conversion = *f++;
        const bool integer = conversion == 'd' && !isLong;
        const bool real = conversion == 'f' || conversion == 'e' || conversion == 'g' || conversion == 'E' ||
                          conversion == 'G';
        if (!integer && (!real || width > 0)) return kUseCLibrary;
        while (IsBlank(*p)) ++p;
        // The line ends before the field: what was assigned, or EOF when nothing was.
        if (*p == '\0') return assigned > 0 ? assigned : EOF;
        if (integer) {
            int value;
            if (!ScanInteger(p, width, value)) return kUseCLibrary;
            if (!suppressed) *va_arg(args, int*) = value;
        } else if (isLong) {
            double value;
            if (!ScanReal(p, value)) return kUseCLibrary;
            if (!suppressed) *va_arg(args, double*) = value;
        } else {
            float value;
            if (!ScanReal(p, value)) return kUseCLibrary;
            if (!suppressed) *va_arg(args, float*) = value;
        }
        if (!suppressed) ++assigned;
    }
    return assigned;
}

locale_t CLocale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

void UseCNumberFormat() {
    std::setlocale(LC_NUMERIC, "C");
}

double ParseDouble(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = ::strtod_l(text, &stop, CLocale());
    if (end != nullptr) *end = stop;
    return value;
}

double ParseAtof(const char* text) {
    return ParseDouble(text);
}

int ScanNumbers(const char* text, const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int result = ScanQuickly(text, format, args);
    if (result == kUseCLibrary) result = std::vsscanf(text, format, again);
    va_end(again);
    va_end(args);
    return result;
}

int ParseAtoi(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace vh
