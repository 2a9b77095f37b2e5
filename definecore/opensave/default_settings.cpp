/*
 * Saves the current drawing settings as text values in one section of the program's settings and
 * reads them back. The section and value names come from the string table, with the Value numbers
 * as string ids. WriteDefaultSettings formats each setting, and ReadDefaultSettings passes each
 * stored text through ReadValue into the same shared variables. The two sides have to agree on the
 * order and form of the fields in every text.
 */
#include "definecore/opensave/default_settings.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kSectionString = 1014;
// The ids run without a gap from 2000 to 2014, because ReadDefaultSettings counts from the first
// to the last. A value added here also needs a case in ReadValue and a put in
// WriteDefaultSettings.
enum Value {
    kPageUnits = 2000,
    kPageSize,
    kPageOrigin,
    kEngineeringUnits,
    kEngineeringScale,
    kView,
    kFontName,
    kFontStyle,
    kFontSize,
    kAxisFlags,
    kAxisTitleX,
    kAxisTitleY,
    kAxisScales,
    kGridFlags,
    kCustomColours,
};

std::string Section() {
    return vh::LoadResString(kSectionString);
}

// A missing value comes back as the empty default, so missing and empty look the same to
// ReadValue.
std::string Read(int name) {
    return vh::GetProfileString(Section(), vh::LoadResString(name), "");
}

bool Write(int name, const std::string& value) {
    return vh::WriteProfileString(Section(), vh::LoadResString(name), value);
}

// Two blank-separated words through atof; the first alone when there is one.
bool ReadPair(const std::string& text, double pair[2]) {
    char a[96] = {};
    char b[96] = {};
    // The width of 95 leaves room for the closing null in the 96-character buffers.
    const int words = std::sscanf(text.c_str(), "%95s %95s", a, b);
    if (words < 1) return false;
    pair[0] = vh::ParseAtof(a);
    // With a single word such as 8.5 only the first number changes, and the second keeps its
    // current value.
    if (words == 2) pair[1] = vh::ParseAtof(b);
    return true;
}

// The first letter is enough for inches, while millimetres need both letters; other text leaves
// the units alone.
bool ReadPageUnits(const std::string& text) {
    if (text[0] == 'I')
        g_pageUnits = kPageUnitsInches;
    else if (text.compare(0, 2, "MM") == 0)
        g_pageUnits = kPageUnitsMillimetres;
    else
        return false;
    return true;
}

bool ReadEngineeringUnits(const std::string& text) {
    if (text[0] == 'C')
        g_engineeringUnits = kUnitsCentimetres;
    else if (text[0] == 'I')
        g_engineeringUnits = kUnitsInches;
    else if (text[0] == 'F')
        g_engineeringUnits = kUnitsFeet;
    else if (text.compare(0, 2, "MM") == 0)
        g_engineeringUnits = kUnitsMillimetres;
    else if (text[0] == 'M')
        g_engineeringUnits = kUnitsMetres;
    else
        return false;
    return true;
}

bool ReadAxisScales(const std::string& text) {
    AxisSettings& a = g_axisSettings;
    // Starting from the current counts and reading into locals keeps the settings untouched until
    // the counts have passed the range test.
    int x = a.xIncrements, y = a.yIncrements;
    char v[4][96] = {};
    const int read = std::sscanf(text.c_str(), "%d %d %95s %95s %95s %95s", &x, &y, v[0], v[1], v[2], v[3]);
    // The counts become sizes of the axes built from them.
    if (read < 2 || x < 0 || y < 0 || x > kMaxAxisIncrements || y > kMaxAxisIncrements) return false;
    a.xIncrements = x;
    a.yIncrements = y;
    // The limits are taken only when all four are there: "10 8" sets just the two counts, and so
    // does a text with only three limits.
    if (read == 6) {
        a.xMin = vh::ParseAtof(v[0]);
        a.xMax = vh::ParseAtof(v[1]);
        // The maximum of y comes before its minimum in the text, the reverse of x;
        // WriteDefaultSettings writes them in that order.
        a.yMax = vh::ParseAtof(v[2]);
        a.yMin = vh::ParseAtof(v[3]);
    }
    return true;
}

// One value: false when present and invalid.
// The flag at position n (from 1) of the View value: the product's own order unless it gives another.
int ViewFlagAtPosition(const std::vector<int>& order, int position) {
    // Positions count from 1 and the vector from 0. With an order of 2, 1, position 1 gives flag
    // 2, while position 3 lies past the end and gives flag 3.
    return position <= static_cast<int>(order.size()) ? order[static_cast<std::size_t>(position - 1)]
                                                      : position;
}

// Reads the product's flags in the settings' order, as far as the text holds numbers; the rest keep their
// values.
void ReadViewFlags(const std::string& text) {
    ViewFlagTable flags = ActiveDefineTraits().ViewFlags();
    const std::vector<int> order = ActiveDefineTraits().DefaultSettingsViewOrder();
    const char* at = text.c_str();
    for (int position = 1; position <= flags.Count(); ++position) {
        int value = 0;
        int used = 0;
        // %n stores how many characters were used, leading blanks included, and does not add to
        // the result, hence the test against 1. In "1 0" the first pass moves on by one character
        // and the second by two.
        if (std::sscanf(at, "%d%n", &value, &used) != 1) break;
        flags.Set(ViewFlagAtPosition(order, position), value);
        at += used;
    }
}

// Looks up each position as ReadViewFlags does, so a written text puts every number back into the
// flag it came from.
std::string FormatViewFlags() {
    const ViewFlagTable flags = ActiveDefineTraits().ViewFlags();
    const std::vector<int> order = ActiveDefineTraits().DefaultSettingsViewOrder();
    std::string text;
    for (int position = 1; position <= flags.Count(); ++position)
        text += vh::Format(position == 1 ? "%1d" : " %1d", flags.Value(ViewFlagAtPosition(order, position)));
    return text;
}

// An empty text counts as valid and changes nothing. The view flags, font name, axis titles and
// custom colours are accepted whatever they hold; the other values can report a fault.
bool ReadValue(int name) {
    const std::string text = Read(name);
    if (text.empty()) return true;
    switch (name) {
        case kPageUnits:
            return ReadPageUnits(text);
        case kPageSize:
            return ReadPair(text, g_pageSize);
        case kPageOrigin:
            return ReadPair(text, g_pageOrigin);
        case kEngineeringUnits:
            return ReadEngineeringUnits(text);
        case kEngineeringScale:
            return std::sscanf(text.c_str(), "%f %f", &g_horizontalScale, &g_verticalScale) == 2;
        case kView:
            ReadViewFlags(text);
            return true;
        case kFontName:
            // A face name that is too long is shortened to the limit rather than refused.
            g_textFont.faceName = TruncateToCharacters(text, kViewFontFaceMaxChars);
            return true;
        case kFontStyle:
            return ParseFontStyleText(text, g_textFont);
        case kFontSize:
            return std::sscanf(text.c_str(), "%f %f %f", &g_fontSizes[0], &g_fontSizes[1], &g_fontSizes[2]) ==
                   3;
        case kAxisFlags: {
            AxisSettings& a = g_axisSettings;
            return std::sscanf(text.c_str(), "%d %d %d %d %d", &a.leftAxis, &a.rightAxis, &a.topAxis,
                               &a.bottomAxis, &a.axisNumbers) == 5;
        }
        case kAxisTitleX:
            // Both titles are set in one call, so the one not being read is passed back as it
            // stands.
            SetAxisTitles(text, g_axisSettings.yTitle);
            return true;
        case kAxisTitleY:
            SetAxisTitles(g_axisSettings.xTitle, text);
            return true;
        case kAxisScales:
            return ReadAxisScales(text);
        case kGridFlags:
            return ParseGridFlagsText(text, g_gridShown, g_gridSnap, g_gridSpacing[0], g_gridSpacing[1]) == 4;
        case kCustomColours:
            ParseCustomColoursText(text, g_customColours);
            return true;
        default:
            return true;
    }
}

}  // namespace

int ReadDefaultSettings() {
    bool valid = true;
    // ReadValue stands before the && so that one invalid value does not stop the later ones from
    // being read.
    for (int name = kPageUnits; name <= kCustomColours; ++name) valid = ReadValue(name) && valid;
    return valid ? 1 : 0;
}

int WriteDefaultSettings() {
    bool written = true;
    // The write comes first in the && for the same reason: after a failed write the remaining
    // values are still tried.
    auto put = [&](int name, const std::string& value) { written = Write(name, value) && written; };
    const AxisSettings& a = g_axisSettings;
    // A code that is neither unit leaves this null. The value is then not written, whatever was
    // stored before stays, and the function returns 0.
    const char* pageUnits = g_pageUnits == kPageUnitsMillimetres ? "MM"
                            : g_pageUnits == kPageUnitsInches    ? "IN"
                                                                 : nullptr;
    // Indexed by the unit code less one, so code 3 gives MM. The order must follow the unit codes,
    // and each text must be one ReadEngineeringUnits recognises.
    static const char* const kUnits[] = {"M", "CM", "MM", "FT", "IN"};
    const char* units = g_engineeringUnits >= kUnitsMetres && g_engineeringUnits <= kUnitsInches
                            ? kUnits[g_engineeringUnits - 1]
                            : nullptr;
    if (pageUnits) put(kPageUnits, pageUnits);
    // Four decimals in exponent form keep five significant digits: 1234.567 is stored as
    // +1.2346e+03 and comes back as 1234.6.
    put(kPageSize, vh::Format("%+12.4e %+12.4e", g_pageSize[0], g_pageSize[1]));
    put(kPageOrigin, vh::Format("%+12.4e %+12.4e", g_pageOrigin[0], g_pageOrigin[1]));
    if (units) put(kEngineeringUnits, units);
    put(kEngineeringScale, vh::Format("%+12.4e %+12.4e", g_horizontalScale, g_verticalScale));
    put(kView, FormatViewFlags());
    put(kFontName, g_textFont.faceName);
    put(kFontStyle, FormatFontStyleText(g_textFont));
    put(kFontSize, vh::Format("%+12.4e %+12.4e %+12.4e", g_fontSizes[0], g_fontSizes[1], g_fontSizes[2]));
    put(kAxisFlags,
        vh::Format("%3d %3d %3d %3d %3d", a.leftAxis, a.rightAxis, a.topAxis, a.bottomAxis, a.axisNumbers));
    put(kAxisTitleX, a.xTitle);
    put(kAxisTitleY, a.yTitle);
    put(kAxisScales, vh::Format("%5d %5d %+12.4e %+12.4e %+12.4e %+12.4e", a.xIncrements, a.yIncrements,
                                a.xMin, a.xMax, a.yMax, a.yMin));
    put(kGridFlags, FormatGridFlagsText());
    put(kCustomColours, FormatCustomColoursText(g_customColours));
    return written && pageUnits && units ? 1 : 0;
}

}  // namespace vh::definecore
