/*
 * Keeps the one settings record and gives access to its view flags and label sizes; three of the
 * five sizes live in the framework's font table, so a reset here leaves them alone.
 */
#include "contourcore/problem/result_settings.h"

#include "framework/defaults/view_fonts.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {

namespace {

constexpr int kGraphFontFaceString = 1323;

}  // namespace

ResultSettings g_resultSettings;

// The new record is built apart and assigned last, because the two kept flags must be read before
// the old record is overwritten. Flags not named here, such as node numbers and material colours,
// end up 0.
void ResetResultSettings() {
    ResultSettings fresh;
    fresh.viewFlags[kResultViewInfiniteSymbols] = g_resultSettings.viewFlags[kResultViewInfiniteSymbols];
    fresh.viewFlags[kResultViewInfiniteContours] = g_resultSettings.viewFlags[kResultViewInfiniteContours];
    for (int flag :
         {kResultViewNodes, kResultViewElements, kResultViewContourLines, kResultViewContourShading,
          kResultViewFreezeThawLine, kResultViewVectors, kResultViewSketchObjects, kResultViewAxes,
          kResultViewFluxSections, kResultViewFlowPaths, kResultViewBoundaryConditions, kResultViewPictures})
        fresh.viewFlags[flag] = 1;
    fresh.graph.fontFace = vh::LoadResString(kGraphFontFaceString);
    g_resultSettings = fresh;
}

float& ResultLabelSizeAt(ResultLabelSize slot) {
    using namespace vh::framework;
    switch (slot) {
        case kLabelSizeNodeNumbers:
            return g_fontSizes[kNodeNumberFontSize];
        case kLabelSizeElementNumbers:
            return g_fontSizes[kElementNumberFontSize];
        case kLabelSizeContours:
            return g_resultSettings.contourLabelSize;
        case kLabelSizeFluxes:
            return g_resultSettings.fluxLabelSize;
        // The axes slot, and also a value outside the five, gives the axis size.
        default:
            return g_fontSizes[kAxisFontSize];
    }
}

// Slot 0 and numbers past 32 count as hidden, so the array is not read outside its flags.
bool IsResultViewShown(ResultViewFlag flag) {
    return flag >= 1 && flag <= kMaxResultViewFlags && g_resultSettings.viewFlags[flag] != 0;
}

}  // namespace vh::contourcore
