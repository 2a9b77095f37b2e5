/*
 * Handles the label-size combo box and the choice of a drawing font. The box's text, not its
 * selected row, is what ReadLabelSize takes, so a typed size outside the list is read as well;
 * ShowChosenLabelSize copies a picked row into that text. The font choice changes only the
 * caller's working copy.
 */
#include "framework/zoomdialogs/preference_fields.h"

#include <cstdlib>

#include "framework/core/rounding.h"
#include "framework/defaults/view_fonts.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/zoomdialogs/font_helpers.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

bool IsOfferedSize(int points) {
    // Between 13 and 28 only even sizes pass: 14 does, 15 does not. The caller starts at 1, as
    // values below it would pass too.
    return points <= 12 || (points <= 28 && points % 2 == 0) || points == 36 || points == 48 || points == 72;
}

}  // namespace

void FillLabelSizeCombo(vh::Window* dialog, int controlId, float current) {
    vh::Control* box = vh::GetDlgItem(dialog, controlId);
    if (!box) return;
    for (int points = 1; points <= 72; ++points)
        if (IsOfferedSize(points)) box->AddString(vh::Format("%d", points));
    vh::SetDlgItemText(dialog, controlId, vh::Format("%.1f", current));
    // A current size of 10 equals the row "10" and selects it; 10.5 equals no row.
    for (int row = 0; row < box->Count(); ++row)
        if (std::atof(box->RowText(row).c_str()) == current) box->SetCurSel(row);
}

void ShowChosenLabelSize(vh::Window* dialog, int controlId) {
    if (vh::Control* box = vh::GetDlgItem(dialog, controlId)) {
        // A negative index means no row is selected, and the text stays.
        if (box->CurSel() >= 0) vh::SetDlgItemText(dialog, controlId, box->RowText(box->CurSel()));
    }
}

float ReadLabelSize(vh::Window* dialog, int controlId) {
    double size = GetDlgItemFloat(dialog, controlId);
    RoundToMultiple(size, 0.1, 1);
    return static_cast<float>(size);
}

std::string FontDescription(const vh::LogFont& font) {
    return font.faceName + " " + GetFontStyleName(font);
}

bool ChooseDrawingFont(vh::Window* dialog, vh::LogFont& working) {
    vh::FontDialogRequest request;
    request.owner = dialog;
    request.face = working.faceName;
    request.height = working.height;
    request.weight = working.weight;
    request.italic = working.italic != 0;
    request.underline = working.underline != 0;
    request.strikeOut = working.strikeOut != 0;
    request.chooseSize = false;
    // Cancelling returns before anything is copied back, so the working font is unchanged.
    if (!vh::RunFontDialog(request)) return false;
    // The face is cut to the length limit of view fonts; the height is not copied back.
    working.faceName = vh::TruncateToCharacters(request.face, kViewFontFaceMaxChars);
    working.weight = request.weight;
    working.italic = request.italic ? 1 : 0;
    working.underline = request.underline ? 1 : 0;
    working.strikeOut = request.strikeOut ? 1 : 0;
    return true;
}

}  // namespace vh::framework
