#pragma once
// What the drawing file keeps of a drawing's labels and contours until the results they belong to are
// loaded: the labelled contour and water-table segments, the flux-label positions, and the level count and
// step of the last single-step view.
#include <cstdint>
#include <vector>

#include "contourcore/problem/stored_labels.h"

namespace vh::contourcore {

struct StoredFluxLabel {
    std::int32_t section = 0;
    std::int32_t segment = 0;
    float at = 0;  // the label's place along the segment, 0 at its first end and 1 at its second
};

struct StoredLabels {
    std::vector<StoredSegmentLabel> contourLabels;
    std::vector<StoredSegmentLabel> waterTableLabels;
    std::vector<StoredFluxLabel> fluxLabels;
    // The level count and step number of the last view of one step: a view of several steps saves them.
    std::int32_t singleStepLevelCount = 0;
    std::int32_t singleStepNumber = 0;
};

}  // namespace vh::contourcore
