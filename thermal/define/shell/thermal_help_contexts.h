#pragma once
// The help topics of the thermal DEFINE program's commands, prompts and dialogs; any other id has the
// default topic.

namespace vh::thermal {

int ThermalToolBarHelpContext(int id);
int ThermalDialogHelpContext(int dialogId);

}  // namespace vh::thermal
