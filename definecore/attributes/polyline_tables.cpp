/*
 * Holds the range test that keeps polyline numbers within the slots a table may have.
 */
#include "definecore/attributes/polyline_tables.h"

#include "framework/document/problem_table.h"

namespace vh::definecore {

bool IsStorablePolylineNumber(long long number) {
    return number >= 1 && number <= kMaxGrowableSlots;
}

}  // namespace vh::definecore
