#pragma once
// The slope program's help topics: of a bar button, bar or mode prompt, and of a dialog.
namespace vh::slope {

int SlopeToolBarHelpContext(int id);
int SlopeDialogHelpContext(int dialogId);

}  // namespace vh::slope
