/*
 * Tests whether contour settings can be used, returning the first fault met, and counts their
 * shading bands.
 */
#include "contourcore/contours/contour_settings.h"

#include <cmath>
#include <limits>

namespace vh::contourcore {

std::int64_t ContourBandCount(std::int32_t levelCount, std::int32_t shadesPerInterval) {
    // Taken in 64 bits so the range test sees the true product: 11 levels with 4 shades give 40.
    const std::int64_t bands = (static_cast<std::int64_t>(levelCount) - 1) * shadesPerInterval;
    if (bands <= 0) return 0;
    return bands > std::numeric_limits<std::int32_t>::max() ? -1 : bands;
}

ContourSettingsFault CheckContourSettings(const ContourSettings& s) {
    if (s.levelCount < 0) return ContourSettingsFault::LevelCount;
    // With no or one level the increment is not looked at.
    if (s.levelCount > 1 && !(std::isfinite(s.increment) && s.increment > 0))
        return ContourSettingsFault::Increment;
    if (s.shadesPerInterval < 1) return ContourSettingsFault::Shades;
    if (ContourBandCount(s.levelCount, s.shadesPerInterval) < 0) return ContourSettingsFault::BandCount;
    if (s.colourMethod < 0 || s.colourMethod >= kColourMethodCount) return ContourSettingsFault::ColourMethod;
    return ContourSettingsFault::None;
}

}  // namespace vh::contourcore
