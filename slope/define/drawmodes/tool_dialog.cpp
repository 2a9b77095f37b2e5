/*
 * Serves the modeless dialog that accompanies a drawing mode. ToolDialog::Proc turns window
 * messages into the virtual steps a mode's own class fills in, and g_modelessDialog holds the
 * window from its creation until WM_DESTROY. A choice made in the drawing arrives as a command
 * message, so SelectInToolDialog needs neither the mode nor the class behind the dialog.
 */
#include "slope/define/drawmodes/tool_dialog.h"

#include <utility>

#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "platform/ui/message_queue.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kSelectCommand = 5001;

}  // namespace

vh::LRESULT ToolDialog::Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM l) {
    switch (message) {
        case WM_INITDIALOG:
            Open(dialog);
            return 1;
        case WM_COMMAND:
            switch (vh::LOWORD(w)) {
                case kSelectCommand:
                    Select(dialog, static_cast<int>(l));
                    return 1;
                case kToolApplyButton:
                    Apply(dialog);
                    return 1;
                case IDCANCEL:
                    // Closing comes first because the derived class may still need the dialog's
                    // window, which the next call destroys.
                    Closing(dialog);
                    vh::DestroyWindow(&dialog);
                    EndModeAndReleaseCapture();
                    return 1;
                default:
                    return 0;
            }
        case WM_DESTROY:
            // Cleared only when it still points at this dialog; a dialog opened since then keeps
            // its place.
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

bool ToolDialog::DirectionAtMost360(vh::Dialog& dialog, int field, int message) {
    // 360 itself passes and 360.5 does not; there is no lower bound here.
    if (FieldFloat(&dialog, field) <= 360) return true;
    ShowResourceMessage(&dialog, message);
    FocusFieldText(&dialog, field);
    return false;
}

bool OpenModelessToolDialog(int templateId, std::shared_ptr<ToolDialog> owner) {
    // The procedure holds the shared owner, which keeps the ToolDialog object alive as long as the
    // window can call it.
    vh::Dialog* dialog =
        vh::CreateDialogParam(templateId, g_viewWindow,
                              [owner = std::move(owner)](vh::Dialog& d, unsigned m, vh::WPARAM w,
                                                         vh::LPARAM l) { return owner->Proc(d, m, w, l); });
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

void SelectInToolDialog(int number) {
    if (vh::Dialog* d = OpenToolDialog()) vh::SendMessage(d, WM_COMMAND, kSelectCommand, number);
}

}  // namespace vh::slope
