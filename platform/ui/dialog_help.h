#pragma once
// F1 in a dialog. The dialog's procedure gets WM_HELP with its template id in wParam; a procedure that
// leaves it (returns 0) lets the program's dialog-help handler show the topic of the template's help id.
#include <functional>

namespace vh {

class Dialog;

using DialogHelpHandler = std::function<void(int templateId)>;
// The program's handler (its help topics come from its product); an empty one makes F1 do nothing.
void SetDialogHelpHandler(DialogHelpHandler handler);
// What F1 does in the dialog.
void RequestDialogHelp(Dialog& dialog);
// Shows the topic of a help id through the program's handler (a dialog whose topic depends on its use).
void ShowDialogHelpTopic(int helpId);

}  // namespace vh
