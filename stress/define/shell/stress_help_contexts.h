#pragma once
// The help topics of the stress DEFINE program's commands, buttons, tool prompts and dialogs.

namespace vh::stress {

int StressToolBarHelpContext(int id);
int StressDialogHelpContext(int dialogId);

}  // namespace vh::stress
