/*
 * Moves display settings between the struct and one section of the user's profile, and sets them
 * back to fixed values. Reading lays the stored values over the struct, so the caller must pass
 * one that already holds usable settings. Entries with several numbers are scanned from the left,
 * and a number that cannot be used leaves its field alone. The reader and the writer must agree on
 * entry names and on the order of numbers within an entry.
 */
#include "slope/contour/display_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/defaults/view_fonts.h"
#include "platform/base/format.h"
#include "platform/base/settings_store.h"

namespace vh::slope {

namespace {

constexpr const char* kSection = "QVRSettings";

std::string ReadText(const char* name) {
    return vh::GetProfileString(kSection, name, "");
}

// Sizes become font heights: a size that is no positive number, or one beyond any label, is not taken.
constexpr float kLargestSize = 1000;

// Scanning with %f accepts inf and nan as numbers; both are refused here, while 1000 itself still
// passes.
bool IsSize(float size) {
    return std::isfinite(size) && size > 0 && size <= kLargestSize;
}

}  // namespace

void ResetSlopeDisplaySettings(SlopeDisplaySettings& s) {
    // The fill below overwrites the whole array, so these two are saved first and put back
    // afterwards.
    const std::int32_t tensionLine = s.view[kViewTensionLine];
    const std::int32_t tensionShading = s.view[kViewTensionShading];
    s.view.fill(1);
    s.view[0] = 0;
    for (int off : {kViewAllFactors, kViewPoints, kViewNumbers, kViewMesh})
        s.view[static_cast<std::size_t>(off)] = 0;
    // This place holds a method's number, so the 1 from the fill would choose a method instead of
    // switching something on.
    s.view[kViewMethod] = 2;
    s.view[kViewTensionLine] = tensionLine;
    s.view[kViewTensionShading] = tensionShading;
    s.pictures = 1;
    s.gridShown = 0;
    s.gridSnap = 0;
    s.gridSpacing[0] = s.gridSpacing[1] = 1.0f;
    s.labelSizes = {6, 10, 10, 10};
    s.graphType = 0;
    s.graphAxis = 0;
    s.graphDelimiter = '\t';
    s.graphLineFlags = 27;
    s.graphAxisFlags = 8;
    s.graphFontFlags = 0;
    s.graphFontSize = 100;
}

void ReadSlopeDefaultSettings(SlopeDisplaySettings& s) {
    // The colours are read within the text: a shortened value leaves every colour as it was.
    std::uint32_t colours[vh::framework::kCustomColourCount];
    // The parser writes into this copy, which replaces the settings' colours only when the full
    // count was read.
    std::copy(std::begin(s.customColours), std::end(s.customColours), colours);
    if (vh::framework::ParseCustomColoursText(ReadText("Custom Colors"), colours) ==
        vh::framework::kCustomColourCount)
        std::copy(std::begin(colours), std::end(colours), s.customColours);

    const std::string grid = ReadText("Grid Flags");
    int shown = 0, snap = 0;
    float x = 0, y = 0;
    // sscanf returns how many leading numbers it converted, so each test below admits one more
    // field: "1 0 2.5" sets both switches and the x spacing and leaves y alone.
    const int gridRead = std::sscanf(grid.c_str(), "%d %d %f %f", &shown, &snap, &x, &y);
    if (gridRead >= 1) s.gridShown = shown != 0;
    if (gridRead >= 2) s.gridSnap = snap != 0;
    // A spacing of 0 or less would divide by zero when points snap to the grid.
    if (gridRead >= 3 && std::isfinite(x) && x > 0) s.gridSpacing[0] = x;
    // y is judged by itself: a stored pair of 0 and 2 changes only the y spacing.
    if (gridRead >= 4 && std::isfinite(y) && y > 0) s.gridSpacing[1] = y;

    const std::string view = ReadText("View");
    if (!view.empty()) {
        // A value written before the pictures switch was stored leaves it on.
        s.pictures = 1;
        const char* rest = view.c_str();
        // Reads up to 21 numbers, 20 for the view places and the last for the pictures switch. %n
        // gives the characters used, by which rest moves on. The first text that is no number ends
        // the loop, and the view places not reached keep their values.
        for (int place = 1; place <= kSlopeViewPlaces + 1; ++place) {
            int value = 0, used = 0;
            if (std::sscanf(rest, "%d%n", &value, &used) != 1) break;
            if (place <= kSlopeViewPlaces)
                s.view[static_cast<std::size_t>(place)] = value;
            else
                s.pictures = value != 0;
            rest += used;
        }
    }

    const std::string face = ReadText("Font Name");
    // A longer name is cut to the limit, not refused.
    if (!face.empty()) s.font.faceName = face.substr(0, vh::framework::kViewFontFaceMaxChars);
    const std::string style = ReadText("Font Style");
    if (!style.empty()) vh::framework::ParseFontStyleText(style, s.font);

    float sizes[kSlopeLabelSizes] = {};
    const int sizesRead =
        std::sscanf(ReadText("Font Size").c_str(), "%f %f %f %f", &sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    // Empty text makes sscanf return a negative count, and the loop does not run. Each size is
    // checked alone: "8 -1 12" changes the first and the third.
    for (int i = 0; i < sizesRead; ++i) {
        if (IsSize(sizes[i])) s.labelSizes[static_cast<std::size_t>(i)] = sizes[i];
    }

    int type = 0, axis = 0;
    const int variables = std::sscanf(ReadText("Graph Variables").c_str(), "%d %d", &type, &axis);
    if (variables >= 1) s.graphType = type;
    if (variables >= 2) s.graphAxis = axis;
    // The current value serves as the default, so an absent entry leaves the field as it is. The
    // same holds for the integers below.
    s.graphExtract = vh::GetProfileInt(kSection, "Graph Extract", s.graphExtract);
    s.graphDelimiter = static_cast<char>(vh::GetProfileInt(kSection, "Graph Delimiter", s.graphDelimiter));
    s.graphLineFlags = vh::GetProfileInt(kSection, "Graph Line Flags", s.graphLineFlags);
    s.graphAxisFlags = vh::GetProfileInt(kSection, "Graph Axis Flags", s.graphAxisFlags);
    s.graphFontFlags = vh::GetProfileInt(kSection, "Graph Font Flags", s.graphFontFlags);
    float fontSize = 0;
    if (std::sscanf(ReadText("Graph Font Size").c_str(), "%f", &fontSize) == 1 && IsSize(fontSize))
        s.graphFontSize = fontSize;
}

bool WriteSlopeDefaultSettings(const SlopeDisplaySettings& s) {
    std::string view;
    // The blank after each number keeps values of more than three digits apart, which the reader's
    // scan depends on.
    for (int place = 1; place <= kSlopeViewPlaces; ++place)
        view += vh::Format("%3d ", s.view[static_cast<std::size_t>(place)]);
    view += vh::Format("%3d", s.pictures);
    bool all = true;
    const auto text = [&](const char* name, const std::string& value) {
        // The write stands to the left of &&, so it runs even after an earlier one failed. With
        // the operands swapped, the first failure would suppress all later writes.
        all = vh::WriteProfileString(kSection, name, value) && all;
    };
    const auto integer = [&](const char* name, int value) {
        all = vh::WriteProfileInt(kSection, name, value) && all;
    };
    text("Custom Colors", vh::framework::FormatCustomColoursText(s.customColours));
    // %+12.4e keeps five significant digits: a spacing of 0.123456 comes back as 0.12346.
    text("Grid Flags",
         vh::Format("%3d %3d %+12.4e %+12.4e", s.gridShown, s.gridSnap, static_cast<double>(s.gridSpacing[0]),
                    static_cast<double>(s.gridSpacing[1])));
    text("View", view);
    text("Font Name", s.font.faceName);
    text("Font Style", vh::framework::FormatFontStyleText(s.font));
    text("Font Size", vh::Format("%+12.4e %+12.4e %+12.4e %+12.4e", static_cast<double>(s.labelSizes[0]),
                                 static_cast<double>(s.labelSizes[1]), static_cast<double>(s.labelSizes[2]),
                                 static_cast<double>(s.labelSizes[3])));
    text("Graph Variables", vh::Format("%5d %5d", s.graphType, s.graphAxis));
    integer("Graph Extract", s.graphExtract);
    // Going through unsigned char stores a code above 127 as a positive number even where char is
    // signed: 183 instead of -73.
    integer("Graph Delimiter", static_cast<unsigned char>(s.graphDelimiter));
    integer("Graph Line Flags", s.graphLineFlags);
    integer("Graph Axis Flags", s.graphAxisFlags);
    integer("Graph Font Flags", s.graphFontFlags);
    text("Graph Font Size", vh::Format("%+12.4e", static_cast<double>(s.graphFontSize)));
    return all;
}

}  // namespace vh::slope
