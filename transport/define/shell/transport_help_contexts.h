#pragma once
// The help topics of the transport DEFINE program's commands, tool-bar buttons, prompts and dialogs.

namespace vh::transport {

int TransportToolBarHelpContext(int id);
int TransportDialogHelpContext(int dialogId);

}  // namespace vh::transport
