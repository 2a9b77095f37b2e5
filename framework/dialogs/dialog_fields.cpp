/*
 * Moves numbers and resource strings between dialog controls and the program, capping what it
 * writes at 95 characters.
 */
#include "framework/dialogs/dialog_fields.h"

#include <string>

#include "framework/dialogs/field_validation.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

double GetDlgItemFloat(vh::Window* dialog, int controlId) {
    const std::string text = vh::GetDlgItemText(dialog, controlId);
    // No validation happens here, so a caller that must refuse bad input runs ValidateDialogField
    // first. An exponent written with D is understood.
    return text.empty() ? 0.0 : ConvertDialogReal(text.c_str());
}

void SetDlgItemFloat(vh::Window* dialog, int controlId, const char* format, float value) {
    // The format must take exactly one double, such as "%g".
    const std::string text = vh::Format(format, static_cast<double>(value));
    vh::SetDlgItemText(dialog, controlId, vh::TruncateToCharacters(text, 95));
}

void AddComboStringResource(vh::Control* combo, int stringId) {
    if (combo) combo->AddString(vh::TruncateToCharacters(vh::LoadResString(stringId), 95));
}

}  // namespace vh::framework
