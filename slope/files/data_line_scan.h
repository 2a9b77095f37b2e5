#pragma once
// The number scan of the slope data file's lines, shared by its readers: sscanf's conversions (through the
// quick scan of platform/base), with every real that was read required to be finite. Infinite or undefined
// numbers are not data a slope program can use; a line holding one is a line the readers refuse.
#include <cmath>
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

// sscanf's count of the fields read, or kNonFiniteValue.
template <class... Out>
int ScanSlopeLine(const char* text, const char* format, Out*... out) {
    const int read = vh::ScanNumbers(text, format, out...);
    return SlopeValuesFinite(read, out...) ? read : kNonFiniteValue;
}

}  // namespace vh::slope
