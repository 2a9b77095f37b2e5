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
#include <string>
#include <string_view>
#include <vector>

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

// An integer field at p (blanks skipped): what sscanf's %d and %lld take, at most `width` characters when
// width > 0. The value is the C library's: strtol's, clamped to the long range (which %d then cuts to int).
bool ScanInteger(const char*& p, int width, long& value) {
    const char* q = p;
    int room = width > 0 ? width : INT_MAX;
    bool negative = false;
    if (*q == '-' || *q == '+') {
        negative = *q == '-';
        ++q;
        --room;
    }
    if (room == 0 || !IsDigit(*q)) return false;
    uint64_t magnitude = 0;
    bool overflow = false;
    int taken = 0;
    // Nineteen digits always fit in 64 bits; only the digits after them are checked for overflow.
    for (; taken < room && taken < 19 && IsDigit(*q); ++q, ++taken)
        magnitude = magnitude * 10 + static_cast<unsigned>(*q - '0');
    for (; taken < room && IsDigit(*q); ++q, ++taken) {
        const unsigned digit = static_cast<unsigned>(*q - '0');
        if (magnitude > (UINT64_MAX - digit) / 10) {
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    // A field cut by its width may be followed by anything; one that ended by itself only by a blank.
    if (taken < room && !EndsField(*q)) return false;
    constexpr uint64_t kLongMax = static_cast<uint64_t>(LONG_MAX);
    long number;
    if (negative) {
        number = overflow || magnitude > kLongMax + 1 ? LONG_MIN : static_cast<long>(0 - magnitude);
    } else {
        number = overflow || magnitude > kLongMax ? LONG_MAX : static_cast<long>(magnitude);
    }
    value = number;
    p = q;
    return true;
}

// Powers of ten that the type holds exactly: 10^k = 2^k 5^k, and 5^10 < 2^24, 5^22 < 2^53.
constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class T>
struct ExactPowers;
template <>
struct ExactPowers<float> {
    static constexpr const float* kTable = kFloatPowersOfTen;
    static constexpr int kLargest = 10;
    static constexpr std::uint64_t kLargestMantissa = std::uint64_t{1} << 24;
};
template <>
struct ExactPowers<double> {
    static constexpr const double* kTable = kDoublePowersOfTen;
    static constexpr int kLargest = 22;
    static constexpr std::uint64_t kLargestMantissa = std::uint64_t{1} << 53;
};

// The value of digits d (at most 19 of them, as a whole number) times 10^e when both the digits and the power
// are exact in T: one multiplication or division of exact operands is rounded once, as strtof and strtod
// round the decimal. False when the value needs the general conversion.
template <class T>
bool ExactDecimal(std::uint64_t digits, int exponent, T& value) {
    using Powers = ExactPowers<T>;
    if (digits > Powers::kLargestMantissa || exponent < -Powers::kLargest || exponent > Powers::kLargest)
        return false;
    const T whole = static_cast<T>(digits);
    value = exponent < 0 ? whole / Powers::kTable[-exponent] : whole * Powers::kTable[exponent];
    return true;
}

// A floating field at p (blanks skipped) of plain decimal form: sign, digits with at most one point, an
// exponent with digits, then a blank or the end. Correctly rounded to T, as strtof and strtod round.
template <class T>
bool ScanReal(const char*& p, T& value) {
    const char* q = p;
    const bool plus = *q == '+';
    const bool minus = *q == '-';
    if (minus || plus) ++q;
    // The digits as a whole number, leading zeros left out, and the power of ten they are scaled by.
    std::uint64_t whole = 0;
    int taken = 0;
    int scale = 0;
    bool exact = true;
    const auto take = [&](char c, bool fraction) {
        if (whole == 0 && c == '0') {
            scale -= fraction ? 1 : 0;
            return;
        }
        if (taken == 19) {
            exact = false;
            return;
        }
        whole = whole * 10 + static_cast<unsigned>(c - '0');
        ++taken;
        scale -= fraction ? 1 : 0;
    };
    int digits = 0;
    for (; IsDigit(*q); ++q, ++digits) take(*q, false);
    if (*q == '.') {
        for (++q; IsDigit(*q); ++q, ++digits) take(*q, true);
    }
    if (digits == 0) return false;
    int exponent = 0;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        const bool negativeExponent = *e == '-';
        if (*e == '-' || *e == '+') ++e;
        if (!IsDigit(*e)) return false;
        for (q = e; IsDigit(*q); ++q) {
            if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (!EndsField(*q)) return false;
    // Numbers as the files write them ("+1.2345e+001") need no more than the table of powers.
    T quick{};
    if (exact && (whole == 0 || ExactDecimal(whole, scale + exponent, quick))) {
        value = minus ? -quick : quick;
        p = q;
        return true;
    }
    const char* from = plus ? p + 1 : p;
    T number{};
    const auto result = std::from_chars(from, q, number, std::chars_format::general);
    // Beyond the type's range the C library's rounding to zero or infinity is kept.
    if (result.ec != std::errc() || result.ptr != q) return false;
    value = number;
    p = q;
    return true;
}

// The quick reading, or kUseCLibrary where sscanf must decide. *end: where the reading stopped.
int ScanQuickly(const char* text, const char* format, va_list args, const char** end = nullptr,
                bool* beyondInt = nullptr) {
    const char* p = text;
    struct StopAt {
        const char*& p;
        const char** end;
        ~StopAt() {
            if (end) *end = p;
        }
    } stop{p, end};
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
        const bool isLongLong = isLong && *f == 'l';
        if (isLongLong) ++f;
        const char conversion = *f++;
        const bool integer = conversion == 'd' && (!isLong || isLongLong);
        const bool real = !isLongLong && (conversion == 'f' || conversion == 'e' || conversion == 'g' ||
                                          conversion == 'E' || conversion == 'G');
        // A word passed over, as the keyword before a count.
        const bool word = conversion == 's' && suppressed && width == 0 && !isLong;
        if (!integer && !word && (!real || width > 0)) return kUseCLibrary;
        while (IsBlank(*p)) ++p;
        // The line ends before the field: what was assigned, or EOF when nothing was.
        if (*p == '\0') return assigned > 0 ? assigned : EOF;
        if (word) {
            while (!EndsField(*p)) ++p;
            continue;
        }
        if (integer) {
            long value;
            if (!ScanInteger(p, width, value)) return kUseCLibrary;
            if (!suppressed && isLongLong) *va_arg(args, long long*) = value;
            if (!suppressed && !isLongLong) *va_arg(args, int*) = static_cast<int>(value);
            if (!isLongLong && beyondInt && (value > INT_MAX || value < INT_MIN)) *beyondInt = true;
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

namespace {

// Where sscanf stopped after assigning `assigned` fields of the format: the C library tells it only through
// a %n, which is tried after the longest run of the format's conversions that assigns no more than those.
const char* EndOfScannedFields(const char* text, const char* format, int assigned) {
    std::string prefix;
    std::vector<std::size_t> ends;  // lengths of the prefixes that end after a conversion
    int count = 0;
    if (assigned <= 0) return text;
    for (const char* f = format; *f != '\0';) {
        if (*f != '%') {
            prefix += *f++;
            continue;
        }
        const char* start = f++;
        const bool suppressed = *f == '*';
        while (*f != '\0' &&
               !((*f >= 'a' && *f <= 'z' && *f != 'l' && *f != 'h') || (*f >= 'A' && *f <= 'Z')))
            ++f;
        if (*f == '\0') break;
        ++f;
        if (!suppressed && count == assigned) break;
        prefix.append(start, f);
        if (!suppressed) ++count;
        if (count == assigned) ends.push_back(prefix.size());
    }
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const std::string tried = prefix.substr(0, *it) + "%n";
        int used = -1;
        // Every conversion of the tried format is suppressed but the %n.
        std::string quiet;
        for (std::size_t i = 0; i < tried.size(); ++i) {
            quiet += tried[i];
            if (tried[i] == '%' && i + 1 < tried.size() && tried[i + 1] != '*' && tried[i + 1] != 'n' &&
                tried[i + 1] != '%')
                quiet += '*';
        }
        std::sscanf(text, quiet.c_str(), &used);
        if (used >= 0) return text + used;
    }
    return text;
}

}  // namespace

int ScanWholeRow(const char* text, const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const char* end = text;
    bool beyondInt = false;
    int result = ScanQuickly(text, format, args, &end, &beyondInt);
    bool fieldsApart = true;
    if (result == kUseCLibrary) {
        result = std::vsscanf(text, format, again);
        end = EndOfScannedFields(text, format, result);
        // Fields stand apart by blanks, as the writers put them: sscanf would take the 1 of "1e+308" for a
        // %d and leave the rest to the next field. Packed fields of a width are cut by their widths.
        bool widths = false;
        for (const char* f = format; *f != '\0'; ++f)
            if (*f == '%' && (IsDigit(f[1]) || (f[1] == '*' && IsDigit(f[2])))) widths = true;
        for (int field = 1; !widths && field < result; ++field)
            if (!EndsField(*EndOfScannedFields(text, format, field))) fieldsApart = false;
    }
    va_end(again);
    va_end(args);
    if (!fieldsApart) return -1;
    if (result < 0 || beyondInt) return -1;
    while (IsBlank(*end)) ++end;
    return *end == '\0' ? result : -1;
}

int ParseAtoi(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

// Whether the word is a decimal number from its first character to its last ([sign] digits [. digits]
// [e [sign] digits], or its digits after the point alone), which the C library reads whole: most rows
// hold nothing else, and the library's reading of each number would cost more than the row's scan.
bool PlainDecimalWord(std::string_view word) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
        return i - from;
    };
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == word.size();
}

}  // namespace

bool ScannedFieldsWhole(const char* text, const char* format, int read) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const char* at = text;
    int assigned = 0;
    for (const char* f = format; *f != '\0' && assigned < read; ++f) {
        if (*f != '%') continue;
        ++f;
        const bool suppressed = *f == '*';
        if (suppressed) ++f;
        while ((*f >= '0' && *f <= '9') || *f == 'l' || *f == 'h') ++f;
        const char kind = *f;
        if (kind == '\0') return false;
        while (blank(*at)) ++at;
        const char* start = at;
        while (*at != '\0' && !blank(*at)) ++at;
        if (at == start) return false;
        const std::string_view word(start, static_cast<std::size_t>(at - start));
        if (kind == 'd') {
            const std::size_t digits = word.front() == '+' || word.front() == '-' ? 1 : 0;
            if (digits == word.size() ||
                word.find_first_not_of("0123456789", digits) != std::string_view::npos)
                return false;
        } else if ((kind == 'f' || kind == 'e' || kind == 'g') && !PlainDecimalWord(word)) {
            // Infinities, hexadecimal and what is no number: as the C library reads them.
            const std::string copy(word);
            const char* end = nullptr;
            ParseDouble(copy.c_str(), &end);
            if (end != copy.c_str() + copy.size()) return false;
        }
        if (!suppressed) ++assigned;
    }
    while (blank(*at)) ++at;
    return *at == '\0';
}

}  // namespace vh
