/*
 * Composes a font's style name from string resources.
 */
#include "framework/zoomdialogs/font_helpers.h"

#include "platform/base/string_table.h"

namespace vh::framework {

std::string GetFontStyleName(const vh::LogFont& font) {
    std::string style;
    if (font.weight > FW_NORMAL) style = vh::LoadResString(1711);
    // The blank is added only after the bold word, so italic alone has no leading blank.
    if (font.italic) style += (style.empty() ? "" : " ") + vh::LoadResString(1712);
    if (style.empty()) style = vh::LoadResString(1710);
    return style;
}

}  // namespace vh::framework
