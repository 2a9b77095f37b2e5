/*
 * Handles the text font shared by preference dialogs. InitPreferenceFont loads the dialog's
 * working copy from g_textFont, ChoosePreferenceFont changes that copy, and ApplyPreferenceFont
 * alone writes it back, so leaving the dialog without applying changes nothing.
 */
#include "framework/preferences/preference_font.h"

#include <cstdint>
#include <string>

#include "framework/defaults/view_fonts.h"
#include "framework/sketchtext/text_label.h"
#include "framework/zoomdialogs/font_helpers.h"
#include "framework/zoomdialogs/preference_fields.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

constexpr int kCaptionString = 1031;
constexpr std::uint8_t kClipLhAngles = 16;

bool HasTextLabels() {
    // A slot whose number is 0 holds no label.
    for (const TextLabel& label : g_textLabels.Slots())
        if (label.number != 0) return true;
    return false;
}

}  // namespace

void InitPreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls, vh::LogFont& working) {
    // Without labels there is nothing to convert, so the check box is disabled.
    if (!HasTextLabels()) vh::EnableDlgItem(dialog, controls.convertFonts, false);
    working = g_textFont;
    vh::SetDlgItemText(dialog, controls.fontName, FontDescription(working));
}

void ChoosePreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls, vh::LogFont& working) {
    if (ChooseDrawingFont(dialog, working))
        vh::SetDlgItemText(dialog, controls.fontName, FontDescription(working));
}

// Returns false when the question is cancelled, before g_textFont is touched, so the dialog can
// stay open. No still stores the new font but leaves existing labels alone.
bool ApplyPreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls,
                         const vh::LogFont& working, int question) {
    bool convert = false;
    if (vh::IsDlgButtonChecked(dialog, controls.convertFonts)) {
        vh::MessageBeep();
        const std::string text =
            vh::LoadResString(question) + vh::GetDlgItemText(dialog, controls.fontName) + "?";
        const int answer = vh::ShowMessageBox(dialog, text, vh::LoadResString(kCaptionString),
                                              MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        convert = answer == IDYES;
    }
    g_textFont = working;
    // With this GDI flag the direction of rotation follows the coordinate system for all fonts. It
    // is set before the conversion so that converted labels get it too.
    g_textFont.clipPrecision |= kClipLhAngles;
    if (convert) SetFontOfAllTexts(g_textLabels.Slots(), g_textFont);
    return true;
}

}  // namespace vh::framework
