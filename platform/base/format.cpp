/*
 * Builds printf-style text in a std::string, with field widths counted in characters and exponents
 * of at least three digits. The formatting functions share one loop, which copies plain text,
 * parses each conversion into a Spec and hands it to the converter for its kind. The converters
 * work out a sign or prefix and a body separately, and one padding routine joins them. A single
 * va_list goes by reference through the whole chain, so width, precision and value have to be read
 * in the order the caller passed them. Nothing checks the argument types against the format, so a
 * caller must match them exactly.
 */
#include "platform/base/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace vh {
namespace {

// One parsed conversion. Length is folded into one letter so that the readers can switch on it;
// 'L' here means ll, while the format's own L becomes 'D'.
struct Spec {
    bool left = false;       // '-'
    bool plus = false;       // '+'
    bool space = false;      // ' '
    bool alternate = false;  // '#'
    bool zero = false;       // '0'
    int width = 0;
    int precision = -1;  // -1: none given
    char length = 0;     // 'H' hh, 'h', 'l', 'L' ll, 'j', 'z', 't', 'D' long double
    char conversion = 0;
};

// Appends body to out within the field: sign/prefix first, zero padding between prefix and digits.
// Text is UTF-8 in memory but one byte per character on disk, so the field counts characters.
void AppendPadded(std::string& out, const Spec& spec, std::string_view prefix, std::string_view body,
                  bool zeroPad, std::size_t bodyCharacters = std::string_view::npos) {
    const std::size_t length =
        prefix.size() + (bodyCharacters != std::string_view::npos ? bodyCharacters : body.size());
    // The width is a minimum: longer text is kept whole. Testing for a positive width first keeps
    // the cast to size_t meaningful.
    const std::size_t fill = spec.width > 0 && static_cast<std::size_t>(spec.width) > length
                                 ? static_cast<std::size_t>(spec.width) - length
                                 : 0;
    // Left alignment is tested first, so '-' overrides '0' and the fill is spaces.
    if (spec.left) {
        out += prefix;
        out += body;
        out.append(fill, ' ');
    } else if (zeroPad) {
        // The sign has to come before the zeros: "%06d" of -42 has length 3 and fill 3, giving
        // "-00042".
        out += prefix;
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += prefix;
        out += body;
    }
}

// ---- integers ----

void AppendInteger(std::string& out, const Spec& spec, std::uintmax_t magnitude, bool negative) {
    // Octal is the longest form; a 64-bit value takes 22 digits there, so to_chars has room and
    // its error code is not looked at.
    char digits[72];
    int base = 10;
    switch (spec.conversion) {
        case 'x':
        case 'X':
            base = 16;
            break;
        case 'o':
            base = 8;
            break;
        default:
            break;
    }
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
    std::string_view body(digits, static_cast<std::size_t>(end - digits));
    if (spec.conversion == 'X') {
        for (char* p = digits; p < end; ++p)
            if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    }
    // As in C, an explicit precision of 0 shows the value 0 as no digits at all; the width and
    // sign still apply.
    if (spec.precision == 0 && magnitude == 0) body = {};

    std::size_t leadingZeros = 0;
    if (spec.precision > 0 && static_cast<std::size_t>(spec.precision) > body.size())
        leadingZeros = static_cast<std::size_t>(spec.precision) - body.size();
    // '#' promises that octal starts with a 0. "%#o" of 8 gives "010", a plain 0 keeps its single
    // digit, and "%#.0o" of 0 gets back the digit dropped above.
    if (spec.alternate && spec.conversion == 'o' && leadingZeros == 0 && (body.empty() || body[0] != '0'))
        leadingZeros = 1;

    std::string_view prefix;
    const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    if (isSigned) {
        if (negative)
            prefix = "-";
        else if (spec.plus)
            prefix = "+";
        else if (spec.space)
            prefix = " ";
    } else if (spec.alternate && magnitude != 0) {
        // Zero carries no 0x prefix, which is why the magnitude is tested first.
        if (spec.conversion == 'x') prefix = "0x";
        if (spec.conversion == 'X') prefix = "0X";
    }
    std::string text(leadingZeros, '0');
    text += body;
    // A given precision switches the '0' flag off: "%08.3d" of 5 is five spaces and "005".
    AppendPadded(out, spec, prefix, text, spec.zero && spec.precision < 0);
}

// Each case must name the type the caller passed, or later arguments are read from the wrong
// place. char and short arrive promoted to int, so they are fetched as int and cut back: "%hhd" of
// 300 shows 44.
std::intmax_t ReadSigned(const Spec& spec, va_list& args) {
    switch (spec.length) {
        case 'H':
            return static_cast<signed char>(va_arg(args, int));
        case 'h':
            return static_cast<short>(va_arg(args, int));
        case 'l':
            return va_arg(args, long);
        case 'L':
            return va_arg(args, long long);
        case 'j':
            return va_arg(args, std::intmax_t);
        case 'z':
            return va_arg(args, std::make_signed_t<std::size_t>);
        case 't':
            return va_arg(args, std::ptrdiff_t);
        default:
            return va_arg(args, int);
    }
}

std::uintmax_t ReadUnsigned(const Spec& spec, va_list& args) {
    switch (spec.length) {
        case 'H':
            return static_cast<unsigned char>(va_arg(args, unsigned));
        case 'h':
            return static_cast<unsigned short>(va_arg(args, unsigned));
        case 'l':
            return va_arg(args, unsigned long);
        case 'L':
            return va_arg(args, unsigned long long);
        case 'j':
            return va_arg(args, std::uintmax_t);
        case 'z':
            return va_arg(args, std::size_t);
        case 't':
            // The unsigned partner of ptrdiff_t has no name of its own, so the argument is fetched
            // as signed and converted.
            return static_cast<std::make_unsigned_t<std::ptrdiff_t>>(va_arg(args, std::ptrdiff_t));
        default:
            return va_arg(args, unsigned);
    }
}

// ---- floating point ----

// The runtime the files were first written with prints at least three exponent digits.
void WidenExponent(std::string& body) {
    // "1.5e+07" has its e at index 3 and its digits from index 5; two digits are found, so one
    // zero goes in and gives "1.5e+007". Fixed notation has no e and returns unchanged.
    // FixedRow::Exponent does the same widening on its own, so the two must change together.
    const std::size_t e = body.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= body.size()) return;
    const std::size_t digitsAt = e + 2;  // after the exponent's sign
    const std::size_t digits = body.size() - digitsAt;
    if (digits < 3) body.insert(digitsAt, 3 - digits, '0');
}

// The digits of |value| as printf's %e/%f/%g/%a would give them, without sign or padding.
std::string FloatBody(const Spec& spec, double magnitude) {
    // Setting bit 0x20 turns an ASCII capital into its small letter, so one test serves both
    // cases; AppendFloat restores the capitals.
    const char lower = static_cast<char>(spec.conversion | 0x20);
    if (std::isinf(magnitude)) return "inf";
    if (std::isnan(magnitude)) return "nan";

    const int precision = spec.precision < 0 ? 6 : spec.precision;
    // Not every accepted request fits: 1e308 in fixed form with precision 120 needs 309 + 1 + 120
    // = 430 characters. to_chars then reports an error and the C library below does the work.
    char buffer[400];
    if (!spec.alternate && lower != 'a' && precision <= 120) {
        std::chars_format style = lower == 'f'   ? std::chars_format::fixed
                                  : lower == 'e' ? std::chars_format::scientific
                                                 : std::chars_format::general;
        // %g counts significant digits, and C treats a precision of 0 there as 1.
        const int digits = lower == 'g' && precision == 0 ? 1 : precision;
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, style, digits);
        if (result.ec == std::errc()) return std::string(buffer, result.ptr);
    }
    // Rare forms ('#', hexadecimal, very long fields): the C library, in the C locale.
    char format[16];
    std::snprintf(format, sizeof format, "%%%s.*%c", spec.alternate ? "#" : "", lower);
    // The first call only measures. The second may write size() + 1 bytes because the string holds
    // a terminator after its last character.
    const int length = std::snprintf(nullptr, 0, format, precision, magnitude);
    std::string body(static_cast<std::size_t>(length), '\0');
    std::snprintf(body.data(), body.size() + 1, format, precision, magnitude);
    return body;
}

void AppendFloat(std::string& out, const Spec& spec, double value) {
    // signbit rather than a comparison with zero, so that -0.0 keeps its minus.
    const bool negative = std::signbit(value);
    std::string body = FloatBody(spec, std::fabs(value));
    const bool finite = std::isfinite(value);
    // Hexadecimal output is left out because e is an ordinary digit there, and its exponent is
    // marked by p.
    if (finite && (spec.conversion | 0x20) != 'a') WidenExponent(body);
    if (spec.conversion >= 'A' && spec.conversion <= 'Z') {
        for (char& c : body)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    std::string_view prefix = negative ? "-" : spec.plus ? "+" : spec.space ? " " : "";
    // Infinity and NaN are padded with spaces even under '0': "%06f" of infinity gives three
    // spaces and "inf".
    AppendPadded(out, spec, prefix, body, spec.zero && finite);
}

// ---- text ----

bool IsContinuationByte(char c) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
    // counts characters.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// %s: the precision and the width count characters, and a cut never splits one.
void AppendText(std::string& out, const Spec& spec, const char* text) {
    if (text == nullptr) text = "(null)";
    std::size_t bytes = 0, characters = 0;
    // The limit is tested only at the first byte of the next character, so the last one keeps all
    // its bytes: "%.1s" of "éa" takes two bytes and stops at the a. That next byte is read, so the
    // text needs a terminator even when a precision is given.
    while (text[bytes] != '\0') {
        if (!IsContinuationByte(text[bytes])) {
            if (spec.precision >= 0 && characters == static_cast<std::size_t>(spec.precision)) break;
            ++characters;
        }
        ++bytes;
    }
    AppendPadded(out, spec, {}, std::string_view(text, bytes), false, characters);
}

void AppendWideAsUtf8(std::string& out, wchar_t c) {
    // The unsigned type sends a negative wchar_t to the '?' branch. U+00E9 takes the two-byte
    // branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
    const auto code = static_cast<char32_t>(c);
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += '?';
    }
}

// %ls: wide text shown as UTF-8.
void AppendWideText(std::string& out, const Spec& spec, const wchar_t* text) {
    if (text == nullptr) return AppendText(out, spec, nullptr);
    std::string utf8;
    std::size_t characters = 0;
    // Precision and width count wchar_t units here, not the UTF-8 bytes they turn into.
    for (; text[characters] != 0 &&
           (spec.precision < 0 || characters < static_cast<std::size_t>(spec.precision));
         ++characters)
        AppendWideAsUtf8(utf8, text[characters]);
    AppendPadded(out, spec, {}, utf8, false, characters);
}

const char* ParseLength(const char* p, Spec& spec) {
    switch (*p) {
        case 'h':
            if (p[1] == 'h') return spec.length = 'H', p + 2;
            return spec.length = 'h', p + 1;
        case 'l':
            if (p[1] == 'l') return spec.length = 'L', p + 2;
            return spec.length = 'l', p + 1;
        case 'q':
            return spec.length = 'L', p + 1;
        case 'j':
        case 'z':
        case 't':
            return spec.length = *p, p + 1;
        case 'L':
            return spec.length = 'D', p + 1;
        default:
            return p;
    }
}

// Parses the conversion after '%'; returns the position after it, reading '*' arguments.
const char* ParseSpec(const char* p, Spec& spec, va_list& args) {
    // Flags may come in any order and be repeated. A leading 0 is used up here, so "%08d" has the
    // flag and a width of 8.
    for (;; ++p) {
        if (*p == '-')
            spec.left = true;
        else if (*p == '+')
            spec.plus = true;
        else if (*p == ' ')
            spec.space = true;
        else if (*p == '#')
            spec.alternate = true;
        else if (*p == '0')
            spec.zero = true;
        else
            break;
    }
    if (*p == '*') {
        spec.width = va_arg(args, int);
        // A negative '*' width means left alignment in its absolute value: -8 acts like "%-8d".
        if (spec.width < 0) spec.left = true, spec.width = -spec.width;
        ++p;
    } else {
        while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        // A point without digits means precision 0, which differs from no precision at all (-1).
        spec.precision = 0;
        if (*p == '*') {
            spec.precision = va_arg(args, int);
            // A negative '*' precision counts as none given, so the defaults apply again.
            if (spec.precision < 0) spec.precision = -1;
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
        }
    }
    p = ParseLength(p, spec);
    spec.conversion = *p;
    // At the end of the format the position stays on the terminator; stepping over it would send
    // the loop in AppendFormatV past the string.
    return *p != '\0' ? p + 1 : p;
}

void AppendConversion(std::string& out, const Spec& spec, va_list& args) {
    switch (spec.conversion) {
        case 'd':
        case 'i': {
            const std::intmax_t value = ReadSigned(spec, args);
            // Negating in the unsigned type is defined for the smallest intmax_t too, whose
            // positive counterpart does not fit the signed type.
            const std::uintmax_t magnitude = value < 0
                                                 ? std::uintmax_t{0} - static_cast<std::uintmax_t>(value)
                                                 : static_cast<std::uintmax_t>(value);
            AppendInteger(out, spec, magnitude, value < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            AppendInteger(out, spec, ReadUnsigned(spec, args), false);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A long double must be fetched as its own type, but is then shown with the precision
            // of a double.
            AppendFloat(
                out, spec,
                spec.length == 'D' ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double));
            break;
        case 'c': {
            if (spec.length == 'l') {
                std::string utf8;
                AppendWideAsUtf8(utf8, static_cast<wchar_t>(va_arg(args, wint_t)));
                // The encoded character may take up to four bytes, so its count of 1 is passed
                // explicitly.
                AppendPadded(out, spec, {}, utf8, false, 1);
                break;
            }
            const char c = static_cast<char>(va_arg(args, int));
            AppendPadded(out, spec, {}, std::string_view(&c, 1), false);
            break;
        }
        case 's':
            if (spec.length == 'l')
                AppendWideText(out, spec, va_arg(args, const wchar_t*));
            else
                AppendText(out, spec, va_arg(args, const char*));
            break;
        case 'p': {
            char text[32];
            std::snprintf(text, sizeof text, "%p", va_arg(args, void*));
            AppendPadded(out, spec, {}, text, false);
            break;
        }
        // The argument is still taken, so that later conversions read their own.
        case 'n':  // never writes through a caller's pointer
            (void)va_arg(args, void*);
            break;
        case '%':
            out += '%';
            break;
        case '\0':
            break;
        // No argument is read for the unknown letter, and flags and width are not repeated: "%5y"
        // comes out as "%y".
        default:  // unknown conversions are shown as written
            out += '%';
            out += spec.conversion;
            break;
    }
}

void AppendFormatV(std::string& out, const char* format, va_list args) {
    // Where va_list is an array type, a parameter of that type is really a pointer and cannot bind
    // to the va_list& of the helpers; a local copy can. It also has to be closed with va_end here.
    va_list own;
    va_copy(own, args);
    const char* p = format;
    while (*p != '\0') {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<std::size_t>(percent - p));
        // A fresh Spec for each conversion, so no flag or width carries over to the next.
        Spec spec;
        p = ParseSpec(percent + 1, spec, own);
        AppendConversion(out, spec, own);
    }
    va_end(own);
}

}  // namespace

// The caller keeps its va_list and must still call va_end on it.
std::string FormatV(const char* format, va_list args) {
    std::string out;
    AppendFormatV(out, format, args);
    return out;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out;
    AppendFormatV(out, format, args);
    va_end(args);
    return out;
}

// Returns the number of bytes added, not characters. Text arguments must not point into `out`,
// since its buffer can move while it grows.
int AppendFormat(std::string& out, const char* format, ...) {
    const std::size_t before = out.size();
    va_list args;
    va_start(args, format);
    AppendFormatV(out, format, args);
    va_end(args);
    return static_cast<int>(out.size() - before);
}

int FormatTo(char* buffer, std::size_t size, const char* format, ...) {
    // One string per thread keeps its capacity between calls, sparing an allocation for most
    // repeated uses.
    thread_local std::string text;
    text.clear();
    va_list args;
    va_start(args, format);
    AppendFormatV(text, format, args);
    va_end(args);
    // With size 0 the buffer is not touched. Since it is written only after formatting has ended,
    // text arguments may point into it.
    if (size > 0) {
        // With size 3 and the bytes 61 C3 A9 62, two bytes would fit, but the third is a
        // continuation byte, so the cut moves back to one and "a" is stored.
        std::size_t copied = text.size() < size - 1 ? text.size() : size - 1;
        // A cut text never ends in part of a character.
        while (copied < text.size() && copied > 0 && IsContinuationByte(text[copied])) --copied;
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    // The full length in bytes, as snprintf returns it: a result of size or more tells the caller
    // that the text was cut.
    return static_cast<int>(text.size());
}

// to_chars writes no terminator, so the length is taken from the end pointer it returns.
DecimalText::DecimalText(long long value)
    : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_)) {
}

}  // namespace vh
