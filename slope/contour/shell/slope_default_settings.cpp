/*
 * Copies the live display settings between the program's globals and a SlopeDisplaySettings value,
 * which the stored defaults are written from and read into. Current gathers that value and Apply
 * puts it back, so the two must pair the same settings: one added to only one of them would be
 * lost on the way in or out. Saving runs Current and then the writer; reading runs Current, the
 * reader and then Apply.
 */
#include "slope/contour/shell/slope_default_settings.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "contourcore/problem/result_settings.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "slope/contour/display_settings.h"

namespace vh::slope {

namespace {

using vh::contourcore::g_resultSettings;
using vh::contourcore::ResultLabelSize;
using vh::contourcore::ResultLabelSizeAt;

// The four label sizes of the set, in its order: point and line numbers, contour labels, factor-of-safety
// values, axes.
constexpr ResultLabelSize kLabelSizes[kSlopeLabelSizes] = {
    vh::contourcore::kLabelSizeNodeNumbers, vh::contourcore::kLabelSizeContours,
    vh::contourcore::kLabelSizeFluxes, vh::contourcore::kLabelSizeAxes};

std::size_t Place(int place) {
    return static_cast<std::size_t>(place);
}

SlopeDisplaySettings Current(const SlopeDefaultViewFlags& v) {
    SlopeDisplaySettings s;
    const std::int32_t* flags = g_resultSettings.viewFlags;
    // Places count from 1 and order from 0: with order {5, 2}, view[1] takes flags[5] and view[2]
    // takes flags[2]. The second bound lets a shorter order through, and the places beyond it keep
    // what the struct starts with.
    for (int place = 1; place <= kSlopeViewPlaces && place <= static_cast<int>(v.order.size()); ++place)
        s.view[Place(place)] = flags[v.order[Place(place - 1)]];
    s.pictures = flags[v.pictures];
    s.gridShown = vh::framework::g_gridShown;
    s.gridSnap = vh::framework::g_gridSnap;
    s.gridSpacing[0] = vh::framework::g_gridSpacing[0];
    s.gridSpacing[1] = vh::framework::g_gridSpacing[1];
    s.font = vh::framework::g_textFont;
    for (int i = 0; i < kSlopeLabelSizes; ++i) s.labelSizes[Place(i)] = ResultLabelSizeAt(kLabelSizes[i]);
    std::copy(std::begin(vh::framework::g_customColours), std::end(vh::framework::g_customColours),
              std::begin(s.customColours));
    const vh::contourcore::GraphSettings& graph = g_resultSettings.graph;
    s.graphType = graph.quantity;
    s.graphAxis = graph.versus;
    s.graphExtract = graph.viewAllDataOnly;
    s.graphDelimiter = graph.delimiter;
    s.graphLineFlags = graph.lineFlags;
    s.graphAxisFlags = graph.axisFlags;
    s.graphFontFlags = graph.fontFlags;
    s.graphFontSize = graph.fontSize;
    return s;
}

void Apply(const SlopeDisplaySettings& s, const SlopeDefaultViewFlags& v) {
    std::int32_t* flags = g_resultSettings.viewFlags;
    // The pairing of Current in reverse; the loop leaves alone the flags that order does not name.
    for (int place = 1; place <= kSlopeViewPlaces && place <= static_cast<int>(v.order.size()); ++place)
        flags[v.order[Place(place - 1)]] = s.view[Place(place)];
    flags[v.pictures] = s.pictures;
    vh::framework::g_gridShown = s.gridShown;
    vh::framework::g_gridSnap = s.gridSnap;
    vh::framework::g_gridSpacing[0] = s.gridSpacing[0];
    vh::framework::g_gridSpacing[1] = s.gridSpacing[1];
    vh::framework::g_textFont = s.font;
    for (int i = 0; i < kSlopeLabelSizes; ++i) ResultLabelSizeAt(kLabelSizes[i]) = s.labelSizes[Place(i)];
    std::copy(std::begin(s.customColours), std::end(s.customColours),
              std::begin(vh::framework::g_customColours));
    vh::contourcore::GraphSettings& graph = g_resultSettings.graph;
    graph.quantity = s.graphType;
    graph.versus = s.graphAxis;
    // Brought down to 0 or 1 whatever number was stored: 5 becomes 1.
    graph.viewAllDataOnly = s.graphExtract != 0 ? 1 : 0;
    graph.delimiter = s.graphDelimiter;
    graph.lineFlags = s.graphLineFlags;
    graph.axisFlags = s.graphAxisFlags;
    graph.fontFlags = s.graphFontFlags;
    graph.fontSize = s.graphFontSize;
}

}  // namespace

int WriteSlopeUserDefaults(const SlopeDefaultViewFlags& flags) {
    return WriteSlopeDefaultSettings(Current(flags)) ? 1 : 0;
}

int ReadSlopeUserDefaults(const SlopeDefaultViewFlags& flags) {
    // Starting from the live settings means that Apply, which writes the whole set, puts back the
    // present value wherever the reader left one alone.
    SlopeDisplaySettings s = Current(flags);
    ReadSlopeDefaultSettings(s);
    Apply(s, flags);
    return 1;
}

}  // namespace vh::slope
