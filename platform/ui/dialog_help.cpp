/*
 * Offers F1 to the dialog's own procedure first; when WM_HELP comes back as 0, the one handler
 * kept here gets the template id as its help id.
 */
#include "platform/ui/dialog_help.h"

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"

namespace vh {
namespace {

DialogHelpHandler& Handler() {
    static DialogHelpHandler handler;
    return handler;
}

}  // namespace

void SetDialogHelpHandler(DialogHelpHandler handler) {
    Handler() = std::move(handler);
}

void RequestDialogHelp(Dialog& dialog) {
    const int templateId = dialog.TemplateId();
    if (dialog.Dispatch(WM_HELP, static_cast<WPARAM>(templateId), 0) != 0) return;
    ShowDialogHelpTopic(templateId);
}

void ShowDialogHelpTopic(int helpId) {
    // Calling an empty std::function would throw, hence the test.
    if (Handler()) Handler()(helpId);
}

}  // namespace vh
