#pragma once
// The display settings of a slope CONTOUR problem that a reset sets and the user's defaults keep: the view
// switches in the order of the drawing file's VIEW line and the pictures switch, the grid, the drawing
// font and its label sizes, the custom colours and the graph settings.
#include <array>
#include <cstdint>
#include <string>

#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "platform/gdi/gdi_types.h"

namespace vh::slope {

// Places of the VIEW line, 1-based as the file counts them.
enum SlopeViewPlace : int {
    kViewLines = 1,
    kViewCentres = 2,
    kViewContours = 3,
    kViewAllFactors = 4,
    kViewSketch = 5,
    kViewAxes = 6,
    kViewMethod = 7,  // the viewed method's place in the method list, not a switch
    kViewPorePressure = 8,
    kViewSurfaceShading = 9,
    kViewSoilColours = 10,
    kViewLineLoads = 11,
    kViewSlices = 12,
    kViewPoints = 13,
    kViewNumbers = 14,
    kViewPressureLines = 15,
    kViewPressureShading = 16,
    kViewTensionLine = 17,
    kViewTensionShading = 18,
    kViewAnchorLoads = 19,
    kViewMesh = 20,
    kSlopeViewPlaces = 20,
};

// Point sizes of the point and line numbers, contour labels, factor-of-safety values and axes.
constexpr int kSlopeLabelSizes = 4;

struct SlopeDisplaySettings {
    static constexpr std::uint32_t kGrey = vh::framework::kDefaultCustomColour;
    std::array<std::int32_t, kSlopeViewPlaces + 1> view{};  // place p at p; [0] unused
    std::int32_t pictures = 1;
    std::int32_t gridShown = 0;
    std::int32_t gridSnap = 0;
    float gridSpacing[2] = {1.0f, 1.0f};
    vh::LogFont font = vh::framework::BuiltInTextFont();
    std::array<float, kSlopeLabelSizes> labelSizes{6, 10, 10, 10};
    std::uint32_t customColours[vh::framework::kCustomColourCount] = {
        kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey,
        kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey};
    std::int32_t graphType = 0;
    std::int32_t graphAxis = 0;
    std::int32_t graphExtract = 0;
    char graphDelimiter = '\t';
    std::int32_t graphLineFlags = 27;  // symbols, colour, thick lines, legend
    std::int32_t graphAxisFlags = 8;   // grid lines
    std::int32_t graphFontFlags = 0;
    float graphFontSize = 100;
};

// The settings of a new problem: every switch at its reset value except the two tension-crack switches,
// which keep theirs, as the custom colours and the drawing font do.
void ResetSlopeDisplaySettings(SlopeDisplaySettings& settings);

// The user's defaults in the profile section "QVRSettings": each value read over the current settings as
// far as it scans; a missing or damaged value changes nothing of its own.
void ReadSlopeDefaultSettings(SlopeDisplaySettings& settings);
// Writes every value; one that cannot be written is passed over. True when all were written.
bool WriteSlopeDefaultSettings(const SlopeDisplaySettings& settings);

}  // namespace vh::slope
