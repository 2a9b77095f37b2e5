#pragma once
// The double-precision paths of the skyline routines keep the matrix in doubles but receive the
// right-hand side as floats; they work it in a double copy.
#include <algorithm>
#include <new>
#include <vector>

#include "linalg/run_channel.h"

namespace vh::linalg::skyline {

// Calls work(double* rhs) on a double copy of the n values and copies the result back when work gives 1.
// Nothing to do for n below 1: 1. No room for the copy: noMemoryMessage (to the monitor) and 0.
template <class Work>
int WithDoubleRightHandSide(float* rightHandSide, int n, RunChannel& monitor, int noMemoryMessage,
                            Work work) {
    if (n < 1) return 1;
    std::vector<double> copy;
    try {
        copy.assign(rightHandSide, rightHandSide + n);
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(noMemoryMessage, {});
        return 0;
    }
    if (!work(copy.data())) return 0;
    std::copy(copy.begin(), copy.end(), rightHandSide);
    return 1;
}

}  // namespace vh::linalg::skyline
