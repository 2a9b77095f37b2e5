/*
 * Carries the contour, grid, view, font, vector and graph settings between the program's global
 * settings and the text and integer values of its profile section. Reading sends each text value
 * through ReadTextValue to the code that parses it, then takes the integer values; writing formats
 * the same values in the form the reading side parses, so the two must change together. Both work
 * directly on the globals, and a value that is absent or refused leaves its setting as it stands,
 * apart from two view flags that are switched on first. The active product's traits bound the
 * quantities and the view flags, so that product must be in place before either call.
 */
#include "contourcore/defaults/result_default_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kSectionString = 1014;
// These are string table numbers counted up from kCustomColours, which makes kView 3005 and
// kGraphFontSize 3016. A new entry belongs at the end: in the middle it would shift the numbers
// after it, and those settings would be looked up under other names.
enum Value {
    kCustomColours = 3000,
    kGridFlags,
    kContourParameters,
    kContourMethod,
    kContourColours,
    kView,
    kFontName,
    kFontStyle,
    kFontSize,
    kVectorData,
    kGraphVariables,
    kGraphExtract,
    kGraphDelimiter,
    kGraphLineFlags,
    kGraphAxisFlags,
    kGraphFontFlags,
    kGraphFontSize,
};

// Sizes become font heights in logical units: beyond this they would leave the integer range on a large
// page, and nobody labels a drawing in letters a metre high.
constexpr float kLargestLabelPoints = 1000;
// The graph's font size is a percentage of the screen font.
constexpr float kLargestGraphFontPercent = 1000;

std::string Section() {
    return vh::LoadResString(kSectionString);
}

std::string ReadText(int name) {
    return vh::GetProfileString(Section(), vh::LoadResString(name), "");
}

int ReadInt(int name, int fallback) {
    return vh::GetProfileInt(Section(), vh::LoadResString(name), fallback);
}

bool WriteText(int name, const std::string& value) {
    return vh::WriteProfileString(Section(), vh::LoadResString(name), value);
}

bool WriteInt(int name, int value) {
    return vh::WriteProfileInt(Section(), vh::LoadResString(name), value);
}

bool IsInTable(int index, int count) {
    return index >= 0 && index < count;
}

// Zero is refused and `largest` itself is accepted. The finite test comes on top of the range so
// that a caller can pass an infinite limit and still have infinity turned away.
bool IsSize(float size, float largest) {
    return std::isfinite(size) && size > 0 && size <= largest;
}

void ReadCustomColours(const std::string& text) {
    // All sixteen or none: a shortened or edited value leaves the colours the dialog has.
    std::uint32_t colours[kCustomColourCount];
    // The parse works on a copy, so one that stops partway has not touched the dialog's colours.
    std::copy(std::begin(g_customColours), std::end(g_customColours), colours);
    if (ParseCustomColoursText(text, colours) == kCustomColourCount)
        std::copy(std::begin(colours), std::end(colours), g_customColours);
}

// Nothing is stored until all four numbers have passed, so refused text leaves the whole grid as
// it was. HUGE_VALF as the limit means a spacing has no upper bound other than being finite.
bool ReadGridFlags(const std::string& text) {
    std::int32_t shown = 0, snap = 0;
    float x = 0, y = 0;
    if (ParseGridFlagsText(text, shown, snap, x, y) != 4) return false;
    // A spacing of 0 or less would divide by zero when points snap to the grid.
    if (!IsSize(x, HUGE_VALF) || !IsSize(y, HUGE_VALF)) return false;
    g_gridShown = shown != 0 ? 1 : 0;
    g_gridSnap = snap != 0 ? 1 : 0;
    g_gridSpacing[0] = x;
    g_gridSpacing[1] = y;
    return true;
}

bool ReadContourColours(const std::string& text) {
    unsigned c[6] = {};
    if (std::sscanf(text.c_str(), "%2X%2X%2X, %2X%2X%2X", &c[0], &c[1], &c[2], &c[3], &c[4], &c[5]) != 6)
        return false;
    // %2X limits the characters read, not the value: it also accepts a sign, so the two characters
    // "-1" convert to the largest unsigned number. Such a component would spill out of its byte of
    // the colour.
    for (unsigned component : c)
        if (component > 0xFF) return false;
    ContourSettings& s = g_contours.settings;
    s.startColour = PaletteColour(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
    s.endColour = PaletteColour(static_cast<int>(c[3]), static_cast<int>(c[4]), static_cast<int>(c[5]));
    return true;
}

// The reading and writing loops index viewFlags up to and including this count, so the product's
// own number is held to the table's limit.
int ProgramViewFlagCount() {
    return std::clamp(ActiveResultProductTraits().ViewFlagCount(), 0, kMaxResultViewFlags);
}

void ReadView(const std::string& text) {
    std::int32_t* v = g_resultSettings.viewFlags;
    // A list written before these two flags existed leaves them on.
    v[kResultViewBoundaryConditions] = 1;
    v[kResultViewPictures] = 1;
    // The toggles flip a flag as 1 - flag: anything but 0 means shown. The numbers are taken in order as
    // far as they go.
    const char* rest = text.c_str();
    // Flags are numbered from 1, as the writer lists them. %n gives the characters used, which
    // moves `rest` on to the next number, and it is not counted in sscanf's result. The text "1 0
    // 2" sets flags 1 to 3 to 1, 0 and 1; the later ones keep what they had.
    for (int flag = 1; flag <= ProgramViewFlagCount(); ++flag) {
        int value = 0, used = 0;
        if (std::sscanf(rest, "%d%n", &value, &used) != 1) break;
        v[flag] = value != 0 ? 1 : 0;
        rest += used;
    }
}

void ReadFontSizes(const std::string& text) {
    float sizes[kResultLabelSizeCount];
    const int count =
        std::sscanf(text.c_str(), "%f %f %f %f %f", &sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4]);
    // Each size stands alone: from "10 0 12" the first and third are taken and the second keeps
    // its current value. For text without anything to convert, sscanf returns -1 or 0 and the loop
    // does not run.
    for (int i = 0; i < count; ++i)
        if (IsSize(sizes[i], kLargestLabelPoints))
            ResultLabelSizeAt(static_cast<ResultLabelSize>(i)) = sizes[i];
}

bool ReadVectorData(const std::string& text) {
    int unit = 0;
    char a[96] = {};
    char b[96] = {};
    // The width 95 leaves room for the closing null in each 96-character buffer. The two sizes are
    // taken as words and converted afterwards, and the settings change only when all three values
    // have passed.
    if (std::sscanf(text.c_str(), "%d %95s %95s", &unit, a, b) != 3) return false;
    const double length = vh::ParseAtof(a);
    const double magnitude = vh::ParseAtof(b);
    // The unit chooses the arrow's scale; the length and magnitude divide the vectors' lengths.
    if (unit != kVectorLengthMillimetres && unit != kVectorLengthInches) return false;
    if (!std::isfinite(length) || !std::isfinite(magnitude) || length < 0 || magnitude < 0) return false;
    VectorSettings& vectors = g_resultSettings.vectors;
    vectors.lengthUnit = unit;
    vectors.maxArrowLength = static_cast<float>(length);
    vectors.maxMagnitude = static_cast<float>(magnitude);
    return true;
}

void ReadGraphVariables(const std::string& text) {
    int quantity = 0, versus = 0;
    if (std::sscanf(text.c_str(), "%d %d", &quantity, &versus) != 2) return;
    // Both choices are taken or neither, so a saved pair is never half mixed with the current one.
    // A pair out of range is dropped without being reported, since the number of quantities
    // depends on the product that is running.
    if (!IsInTable(quantity, ActiveResultProductTraits().GraphQuantityCount())) return;
    if (!IsInTable(versus, kGraphVersusCount)) return;
    g_resultSettings.graph.quantity = quantity;
    g_resultSettings.graph.versus = versus;
}

// One text value: false when present and damaged in a way the caller reports.
bool ReadTextValue(int name) {
    const std::string text = ReadText(name);
    // Empty text counts as nothing saved, which is no damage: the setting stays and the result is
    // still true.
    if (text.empty()) return true;
    switch (name) {
        case kCustomColours:
            ReadCustomColours(text);
            return true;
        case kGridFlags:
            return ReadGridFlags(text);
        case kContourColours:
            return ReadContourColours(text);
        case kView:
            ReadView(text);
            return true;
        case kFontName:
            g_textFont.faceName = vh::TruncateToCharacters(text, kViewFontFaceMaxChars);
            return true;
        case kFontStyle:
            ParseFontStyleText(text, g_textFont);
            return true;
        case kFontSize:
            ReadFontSizes(text);
            return true;
        case kVectorData:
            return ReadVectorData(text);
        case kGraphVariables:
            ReadGraphVariables(text);
            return true;
        case kGraphFontSize: {
            float size = 0;
            if (std::sscanf(text.c_str(), "%f", &size) == 1 && IsSize(size, kLargestGraphFontPercent))
                g_resultSettings.graph.fontSize = size;
            return true;
        }
        default:
            return true;
    }
}

void ReadIntegerValues() {
    ContourSettings& contours = g_contours.settings;
    // The fallback -1 lies outside every table, so a value that was never saved fails the same
    // range test as a damaged one and the current choice stays.
    const int quantity = ReadInt(kContourParameters, -1);
    if (IsInTable(quantity, ActiveResultProductTraits().ContourQuantityCount())) contours.quantity = quantity;
    const int method = ReadInt(kContourMethod, -1);
    if (IsInTable(method, kColourMethodCount)) contours.colourMethod = method;

    GraphSettings& graph = g_resultSettings.graph;
    graph.viewAllDataOnly = ReadInt(kGraphExtract, graph.viewAllDataOnly) != 0 ? 1 : 0;
    // A plain char may be signed: a delimiter with code 167 would read as -89 and fail the range
    // test as its own fallback. Going through unsigned char keeps it within 0 to 255, and the
    // writer does the same.
    const int delimiter = ReadInt(kGraphDelimiter, static_cast<unsigned char>(graph.delimiter));
    if (IsInTable(delimiter, 256)) graph.delimiter = static_cast<char>(delimiter);
    graph.lineFlags = ReadInt(kGraphLineFlags, graph.lineFlags);
    graph.axisFlags = ReadInt(kGraphAxisFlags, graph.axisFlags);
    graph.fontFlags = ReadInt(kGraphFontFlags, graph.fontFlags);
}

}  // namespace

int ReadResultDefaultSettings() {
    bool valid = true;
    // The call stands to the left of && so that it runs even after an earlier value has failed.
    // The other way round, the first damaged value would keep the remaining ones from being read.
    for (int name : {kCustomColours, kGridFlags, kContourColours, kView, kFontName, kFontStyle, kFontSize,
                     kVectorData, kGraphVariables, kGraphFontSize})
        valid = ReadTextValue(name) && valid;
    ReadIntegerValues();
    return valid ? 1 : 0;
}

int WriteResultDefaultSettings() {
    bool written = true;
    // As in reading, the write comes before && so that one failure does not stop the values after
    // it; `written` only remembers that there was one.
    auto text = [&](int name, const std::string& value) { written = WriteText(name, value) && written; };
    auto number = [&](int name, int value) { written = WriteInt(name, value) && written; };
    const ContourSettings& contours = g_contours.settings;
    const ResultSettings& s = g_resultSettings;
    const std::uint32_t from = contours.startColour, to = contours.endColour;

    text(kCustomColours, FormatCustomColoursText(g_customColours));
    text(kGridFlags, FormatGridFlagsText());
    number(kContourParameters, contours.quantity);
    number(kContourMethod, contours.colourMethod);
    // Two digits for each component are essential, because the reader cuts the text into pairs: a
    // red of 5 has to be written as 05 or the digits after it would shift into the wrong colour.
    text(kContourColours, vh::Format("%.2X%.2X%.2X, %.2X%.2X%.2X", RedOf(from), GreenOf(from), BlueOf(from),
                                     RedOf(to), GreenOf(to), BlueOf(to)));
    std::string view;
    // The list starts at flag 1 and carries no numbering, so a flag is known only by its place.
    // Reordering the flags would give saved lists another meaning.
    for (int i = 1; i <= ProgramViewFlagCount(); ++i)
        vh::AppendFormat(view, i > 1 ? " %3d" : "%3d", s.viewFlags[i]);
    text(kView, view);
    text(kFontName, g_textFont.faceName);
    text(kFontStyle, FormatFontStyleText(g_textFont));
    // The sizes go out in the order of ResultLabelSize, which is the order ReadFontSizes assigns
    // them in. Four decimals of the exponent form keep five significant digits.
    std::string sizes;
    for (int i = 0; i < kResultLabelSizeCount; ++i)
        vh::AppendFormat(sizes, i ? " %+12.4e" : "%+12.4e",
                         ResultLabelSizeAt(static_cast<ResultLabelSize>(i)));
    text(kFontSize, sizes);
    text(kVectorData, vh::Format("%5d %+12.4e %+12.4e", s.vectors.lengthUnit, s.vectors.maxArrowLength,
                                 s.vectors.maxMagnitude));
    text(kGraphVariables, vh::Format("%5d %5d", s.graph.quantity, s.graph.versus));
    number(kGraphExtract, s.graph.viewAllDataOnly);
    number(kGraphDelimiter, static_cast<unsigned char>(s.graph.delimiter));
    number(kGraphLineFlags, s.graph.lineFlags);
    number(kGraphAxisFlags, s.graph.axisFlags);
    number(kGraphFontFlags, s.graph.fontFlags);
    text(kGraphFontSize, vh::Format("%+12.4e", s.graph.fontSize));
    return written ? 1 : 0;
}

}  // namespace vh::contourcore
