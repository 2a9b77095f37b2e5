#include "framework/defaults/view_fonts.h"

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
    g_viewFonts = ViewFonts{};
    g_textFont = BuiltInTextFont();
}

}  // namespace vh::framework
