#pragma once

namespace vh::seepage {

// The help topics of the seepage DEFINE program's menu commands, dialogs, bars and mode prompts.

int SeepageCommandHelpContext(int commandId);
int SeepageDialogHelpContext(int helpId);
int SeepageToolBarHelpContext(int id);

}  // namespace vh::seepage
