#pragma once
// Whether numbers read from a file are all finite: an overflowing or "nan" field scans as a non-finite
// float, which no later computation can use, so readers refuse the row that holds one.
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vh::framework {

inline bool AllFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace vh::framework
