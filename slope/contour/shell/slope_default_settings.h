#pragma once
// Bravik3's own user defaults: the live display settings taken into the slope CONTOUR program's set of
// default values and back, so that Save Default Settings writes, and a reset with the user's defaults
// reads, exactly the values, order and formats of that set.
#include <cstdint>
#include <vector>

namespace vh::slope {

// Where the view switches stand among the program's view flags: the flag of each place of the VIEW line
// (place p holds flag order[p - 1]) and the pictures flag, which the set keeps after them.
struct SlopeDefaultViewFlags {
    std::vector<int> order;
    int pictures = 0;
};

// 1, or 0 when a value could not be written (the others still are).
int WriteSlopeUserDefaults(const SlopeDefaultViewFlags& flags);
// Reads the stored values over the current settings; a missing or damaged value changes nothing of its
// own. Always 1: nothing read is refused as a whole.
int ReadSlopeUserDefaults(const SlopeDefaultViewFlags& flags);

}  // namespace vh::slope
