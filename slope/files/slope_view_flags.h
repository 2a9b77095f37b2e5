#pragma once
// What the slope DEFINE drawing shows: sixteen flags, numbered from 1 in the order of the drawing file's
// VIEW line. The program's default settings keep them in another order (settings position n holds flag
// kViewFlagsInSettingsOrder[n - 1]).
#include <array>
#include <cstdint>

#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::slope {

constexpr int kSlopeViewFlagCount = 16;
constexpr int kViewPoints = 1;
constexpr int kViewSoilLines = 2;
constexpr int kViewSoilColours = 3;
constexpr int kViewNumbers = 4;
constexpr int kViewPorePressures = 5;
constexpr int kViewSlipDefinition = 6;
constexpr int kViewSketchObjects = 7;
constexpr int kViewAxes = 8;
constexpr int kViewLineLoads = 9;
constexpr int kViewMesh = 10;
constexpr int kViewPressureLines = 11;
constexpr int kViewPressureShading = 12;
constexpr int kViewCrackLines = 13;
constexpr int kViewCrackShading = 14;
constexpr int kViewAnchors = 15;
constexpr int kViewPictures = 16;

inline constexpr std::array<int, kSlopeViewFlagCount> kViewFlagsInSettingsOrder = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 10, 11, 12, 13, 14, 16};

// The drawing file's view of `flags` (flags[1] to flags[16]): a VIEW line of an older file, which lacks
// the last six, shows their objects.
vh::framework::DrawingViewFlags SlopeDrawingFileViewFlags(std::int32_t* flags);

}  // namespace vh::slope
