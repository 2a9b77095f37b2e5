#pragma once
// The inner loops of the skyline factorisation: dot products of contiguous column segments. The sum is
// split over a fixed number of independent accumulators combined in a fixed order, so the compiler can
// keep several vector registers busy without reassociating anything itself: the result is the same
// whatever instruction set the loop is compiled for.
#include <cstdint>

namespace vh::linalg::skyline {

constexpr int kDotLanes = 16;

template <class T>
inline double DotSegment(const T* a, const T* b, int64_t length) {
    double lane[kDotLanes] = {};
    int64_t k = 0;
    for (; k + kDotLanes <= length; k += kDotLanes) {
        for (int u = 0; u < kDotLanes; ++u) lane[u] += static_cast<double>(a[k + u]) * b[k + u];
    }
    double tail = 0.0;
    for (; k < length; ++k) tail += static_cast<double>(a[k]) * b[k];
    for (int width = kDotLanes / 2; width > 0; width /= 2) {
        for (int u = 0; u < width; ++u) lane[u] += lane[u + width];
    }
    return lane[0] + tail;
}

}  // namespace vh::linalg::skyline
