/*
 * Holds the single set of axis settings that the dialogs write and the axes builder reads.
 */
#include "framework/axes/axis_settings.h"

#include "platform/base/text_characters.h"

namespace vh::framework {

AxisSettings g_axisSettings;

void ResetAxisSettings() {
    AxisSettings fresh;
    // The titles are saved first because the final assignment replaces the whole structure, titles
    // included.
    fresh.xTitle = std::move(g_axisSettings.xTitle);
    fresh.yTitle = std::move(g_axisSettings.yTitle);
    g_axisSettings = std::move(fresh);
}

void SetAxisTitles(std::string_view xTitle, std::string_view yTitle) {
    g_axisSettings.xTitle = TruncateToCharacters(xTitle, kAxisTitleMaxChars);
    g_axisSettings.yTitle = TruncateToCharacters(yTitle, kAxisTitleMaxChars);
}

}  // namespace vh::framework
