#pragma once
// The contour settings of a CONTOUR drawing: which quantity, which levels and how the bands between them
// are coloured. Level k (k = 0 .. count - 1) is first + k x increment; the shading cuts every interval
// between two neighbouring levels into `shadesPerInterval` bands.
#include <cstdint>

namespace vh::contourcore {

enum ColourMethod : std::int32_t {
    kWideRainbow = 0,
    kNarrowRainbow = 1,
    kFade = 2,
    kFullRainbow = 3,
    kFullRainbowReverse = 4,
};
constexpr int kColourMethodCount = 5;

struct ContourSettings {
    std::int32_t quantity = 0;
    float dataMinimum = 0;
    float dataMaximum = 0;
    std::int32_t levelCount = 0;  // 0: none chosen yet
    float firstLevel = 0;
    float increment = 0;
    std::uint32_t startColour = 0x02FFC080;
    std::uint32_t endColour = 0x028080FF;
    std::int32_t colourMethod = kWideRainbow;
    std::int32_t shadesPerInterval = 1;
};

// Why a set of levels read from a drawing file or the settings store cannot be used.
enum class ContourSettingsFault {
    None,
    LevelCount,    // negative
    Increment,     // more than one level with an increment that is not a positive finite number
    Shades,        // fewer than one shade per interval
    BandCount,     // (levels - 1) x shades beyond what a band list can index
    ColourMethod,  // outside the five methods
};

// The check every reader of contour settings applies before it takes them: a file that fails it is
// refused with the reader's message and line, and nothing of its levels is used.
ContourSettingsFault CheckContourSettings(const ContourSettings& settings);

// (levels - 1) x shades, 0 when that is not positive; -1 when it passes the int32 range.
std::int64_t ContourBandCount(std::int32_t levelCount, std::int32_t shadesPerInterval);

}  // namespace vh::contourcore
