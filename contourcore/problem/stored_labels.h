#pragma once
// A labelled segment of a contour line as the drawing file keeps it until the results it belongs to are
// loaded.
#include <cstdint>

namespace vh::contourcore {

struct StoredSegmentLabel {
    std::int32_t set = 0;  // level index, or (water-table lines) the step number
    std::int32_t segment = 0;
};

}  // namespace vh::contourcore
