/*
 * Reads a height off a line of points by a linear scan, holding the end heights beyond both ends.
 */
#include "fe/water_table.h"

#include <cstddef>

namespace vh::fe {

bool WaterTableElevationAt(std::span<const WaterTablePoint> table, float x, float& y) {
    if (table.empty()) return false;
    if (table.size() == 1 || x <= table.front().x) {
        y = table.front().y;
        return true;
    }
    if (x >= table.back().x) {
        y = table.back().y;
        return true;
    }
    for (std::size_t i = 1; i < table.size(); ++i) {
        const WaterTablePoint& a = table[i - 1];
        const WaterTablePoint& b = table[i];
        if (a.x <= x && x <= b.x && a.x != b.x) {
            // Between (0, 2) and (4, 4), x = 1 gives 2 + 2 / 4 x 1 = 2.5.
            y = a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x);
            return true;
        }
    }
    return false;
}

}  // namespace vh::fe
