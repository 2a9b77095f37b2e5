#pragma once
// The rows of a step's vector or material file gathered element by element: the rows of one element
// follow one another, at most nine, one per integration point. Each group must name an element of the
// table and hold as many rows as the element has integration points; anything else is a file of another
// mesh or a damaged one, and the read fails on the row where that shows.
#include <cstddef>
#include <vector>

#include "contourcore/problem/result_records.h"
#include "contourcore/results/node_value_averaging.h"

namespace vh::contourcore {

struct PointRow {
    int element = 0;
    int point = 0;
    float values[kMaxPointQuantities] = {};
};

// next(PointRow&): 1 a row, 0 the end of the file, -1 a line that is no row. take(elementSlot,
// const ElementPointValues&): false stops the read as a failure. 1 when the file was taken to its end.
template <typename Next, typename Take>
int ReadElementPointGroups(const std::vector<ResultElement>& elements, int quantities, Next next, Take take) {
    PointRow row;
    int got = next(row);
    while (got == 1) {
        const int number = row.element;
        if (number < 1 || static_cast<std::size_t>(number) > elements.size() ||
            elements[number - 1].number != number) {
            return 0;
        }
        ElementPointValues points;
        while (got == 1 && row.element == number && points.pointCount < kMaxElementPoints) {
            for (int q = 0; q < quantities; ++q) points.values[q][points.pointCount] = row.values[q];
            ++points.pointCount;
            got = next(row);
        }
        if (got < 0 || points.pointCount != elements[number - 1].integrationOrder) return 0;
        if (!take(static_cast<std::size_t>(number - 1), points)) return 0;
    }
    return got < 0 ? 0 : 1;
}

}  // namespace vh::contourcore
