#include "framework/dialogs/dialog_fields.h"

#include <string>

#include "framework/dialogs/field_validation.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

// Cuts a UTF-8 text to at most count characters.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace

double GetDlgItemFloat(vh::Window* dialog, int controlId) {
    const std::string text = vh::GetDlgItemText(dialog, controlId);
    return text.empty() ? 0.0 : ConvertDialogReal(text.c_str());
}

void SetDlgItemFloat(vh::Window* dialog, int controlId, const char* format, float value) {
    const std::string text = vh::Format(format, static_cast<double>(value));
    vh::SetDlgItemText(dialog, controlId, FirstCharacters(text, 95));
}

void AddComboStringResource(vh::Control* combo, int stringId) {
    if (combo) combo->AddString(FirstCharacters(vh::LoadResString(stringId), 95));
}

}  // namespace vh::framework
