/*
 * Keeps the current drawing fonts in one structure and converts a font's style to and from text.
 * The two other globals are references into that structure, so a change through either name is
 * seen through both.
 */
#include "framework/defaults/view_fonts.h"

#include <cstdio>

#include "platform/base/format.h"

namespace vh::framework {

ViewFonts g_viewFonts;
vh::LogFont& g_textFont = g_viewFonts.textFont;
float (&g_fontSizes)[3] = g_viewFonts.fontSizes;

namespace {
constexpr int kBuiltInHeight = 50;
constexpr std::uint8_t kClipAngles = 16;
constexpr std::uint8_t kProofQuality = 2;
}  // namespace

vh::LogFont BuiltInTextFont() {
    vh::LogFont font;
    font.height = kBuiltInHeight;
    font.weight = FW_NORMAL;
    font.clipPrecision = kClipAngles;
    font.quality = kProofQuality;
    font.faceName = "Arial";
    return font;
}

void ResetViewFonts() {
    // The whole structure is replaced first, which restores the sizes; the font must follow, or
    // this assignment would wipe it.
    g_viewFonts = ViewFonts{};
    g_textFont = BuiltInTextFont();
}

std::string FormatFontStyleText(const vh::LogFont& font) {
    return vh::Format("%5d %3d %3d %3d", font.weight, font.italic, font.charSet, font.pitchAndFamily);
}

bool ParseFontStyleText(const std::string& text, vh::LogFont& font) {
    // Parsed into locals so that a short or malformed text leaves the font untouched. Height and
    // face name are not part of the style and keep their values.
    int weight = 0, italic = 0, charSet = 0, pitch = 0;
    if (std::sscanf(text.c_str(), "%d %d %d %d", &weight, &italic, &charSet, &pitch) != 4) return false;
    font.weight = weight;
    font.italic = static_cast<std::uint8_t>(italic);
    font.charSet = static_cast<std::uint8_t>(charSet);
    font.pitchAndFamily = static_cast<std::uint8_t>(pitch);
    font.outPrecision = 0;
    font.clipPrecision = kClipAngles;
    font.quality = kProofQuality;
    return true;
}

}  // namespace vh::framework
