#pragma once
// The number scan of the slope data file's lines, shared by its readers: sscanf's conversions (through the
// quick scan of platform/base), with every real that was read required to be finite. Infinite or undefined
// numbers are not data a slope program can use; a line holding one is a line the readers refuse.
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/number_parse.h"

namespace vh::slope {

// What ScanSlopeLine returns for a line with a non-finite real among the values it read.
constexpr int kNonFiniteValue = -2;

// Whether every real among the first `read` fields is finite (fields not read are not looked at).
template <class... Out>
bool SlopeValuesFinite(int read, Out*... out) {
    int index = 0;
    bool finite = true;
    const auto check = [&](auto* value) {
        if constexpr (std::is_floating_point_v<std::remove_pointer_t<decltype(value)>>) {
            if (index < read && !std::isfinite(*value)) finite = false;
        }
        ++index;
    };
    (check(out), ...);
    return finite;
}

// Whether every whole number on the line (digits that are no fraction or exponent of a real) fits the
// 32 bits of a %d field: sscanf wraps a larger one into another number, point 4294967297 into point 1.
inline bool SlopeWholeNumbersFit(const char* text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char* at = text; *at != '\0';) {
        if (!digit(*at)) {
            ++at;
            continue;
        }
        const char* start = at;
        while (digit(*at)) ++at;
        const char before = start > text ? start[-1] : ' ';
        const bool exponent =
            (before == 'e' || before == 'E') ||
            ((before == '+' || before == '-') && start - text >= 2 && (start[-2] == 'e' || start[-2] == 'E'));
        if (before == '.' || exponent || *at == '.' || *at == 'e' || *at == 'E') continue;
        while (start < at - 1 && *start == '0') ++start;
        const std::string_view digits(start, static_cast<std::size_t>(at - start));
        if (digits.size() > 10 || (digits.size() == 10 && digits > "2147483647")) return false;
    }
    return true;
}

// Whether the line holds nothing but the first `read` fields of `format`, each whole.
inline bool SlopeRowWhole(const char* text, const char* format, int read) {
    return vh::ScannedFieldsWhole(text, format, read);
}

// sscanf's count of the fields read, or kNonFiniteValue (also for a whole number beyond 32 bits).
template <class... Out>
int ScanSlopeLine(const char* text, const char* format, Out*... out) {
    const int read = vh::ScanNumbers(text, format, out...);
    return SlopeValuesFinite(read, out...) && SlopeWholeNumbersFit(text) ? read : kNonFiniteValue;
}

// ScanSlopeLine for a row of numbers alone: a row with anything but its fields is refused too.
template <class... Out>
int ScanSlopeRow(const char* text, const char* format, Out*... out) {
    const int read = ScanSlopeLine(text, format, out...);
    return read < 0 || SlopeRowWhole(text, format, read) ? read : kNonFiniteValue;
}

}  // namespace vh::slope
