/*
 * Places a window of consecutive elements about one element and sizes the zeroed storage for its
 * point values.
 */
#include "contourcore/results/gauss_point_block.h"

#include <algorithm>
#include <new>

namespace vh::contourcore {

void ChooseGaussPointBlock(int e, int count, int& first, int& last) {
    first = std::max(e - kGaussBlockElements / 2, 0);
    last = first + kGaussBlockElements - 1;
    // With 1000 elements, index 980 first gives 905 to 1054, then 850 to 999. With 100 elements,
    // index 80 ends as 0 to 99.
    if (last >= count) {
        last = count - 1;
        if (first != 0) first = std::max(count - kGaussBlockElements, 0);
    }
}

bool GaussPointBlock::Allocate(int first, int last, int quantities) {
    Clear();
    if (first < 0 || last < first || quantities < 1) return false;
    try {
        values_.assign(static_cast<std::size_t>(last - first + 1) * quantities * kGaussBlockPoints, 0.0f);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only once the storage exists, so Holds stays false after a failure.
    first_ = first;
    last_ = last;
    quantities_ = quantities;
    return true;
}

void GaussPointBlock::Clear() {
    values_.clear();
    first_ = last_ = -1;
    quantities_ = 0;
}

}  // namespace vh::contourcore
