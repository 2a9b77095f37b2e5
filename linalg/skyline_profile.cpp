/*
 * Works out where each column of a skyline matrix ends, in two passes over one array: the elements
 * first give every column its height, then a running sum turns the heights into diagonal
 * addresses.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "linalg/skyline.h"

namespace vh::linalg {

int64_t ComputeSkylineAddresses(const int32_t* firstElementSlots, std::size_t elementStrideBytes,
                                int elementCount, int nodeCount, int32_t* diagonalAddresses) {
    if (nodeCount < 1) return 0;
    // The caller's output array holds the heights for now, so no work array is needed.
    int32_t* height = diagonalAddresses;
    std::fill(height, height + nodeCount, 0);
    const auto* record = reinterpret_cast<const unsigned char*>(firstElementSlots);
    for (int e = 0; e < elementCount; ++e, record += elementStrideBytes) {
        const auto* slots = reinterpret_cast<const int32_t*>(record);
        // Each column reaches down to the lowest-numbered node it shares an element with.
        int32_t lowest = std::numeric_limits<int32_t>::max();
        for (int k = 0; k < 8; ++k) {
            if (slots[k] >= 1 && slots[k] <= nodeCount) lowest = std::min(lowest, slots[k]);
        }
        for (int k = 0; k < 8; ++k) {
            const int32_t a = slots[k];
            if (a < 1 || a > nodeCount) continue;
            // An element on nodes 3, 5 and 9 asks for heights 1, 3 and 7; the tallest request
            // wins.
            height[a - 1] = std::max(height[a - 1], a - lowest + 1);
        }
    }
    int64_t end = 0;
    for (int j = 0; j < nodeCount; ++j) {
        // The height is read before its slot is overwritten with the address. Heights 1, 2, 3 give
        // addresses 0, 2, 5; a height of 0 repeats the previous address.
        end += height[j];
        if (end > std::numeric_limits<int32_t>::max()) return -1;
        diagonalAddresses[j] = static_cast<int32_t>(end - 1);
    }
    return end;
}

int64_t ComputeSkylineAddresses(const ElementNodeSlots* elements, int elementCount, int nodeCount,
                                int32_t* diagonalAddresses) {
    return ComputeSkylineAddresses(elements ? elements->data() : nullptr, sizeof(ElementNodeSlots),
                                   elementCount, nodeCount, diagonalAddresses);
}

int64_t SkylineProfileSize(const int32_t* diagonalAddresses, int equationCount) {
    return equationCount > 0 ? int64_t{diagonalAddresses[equationCount - 1]} + 1 : 0;
}

}  // namespace vh::linalg
