#pragma once

namespace vh::seepage {

// The enabled and checked state of the seepage DEFINE program's menu items and its view-preferences and
// mode buttons. True when the command is one of the program's own, with the state set.

bool GetSeepageCommandState(int commandId, bool& enabled, bool& checked);
// The program's rule for the command, also for a command whose work is still to come (which
// GetSeepageCommandState shows disabled).
bool GetSeepageCommandRule(int commandId, bool& enabled, bool& checked);

// The command-state handlers of the analysis-dependent items.
bool EnableCommandAlways();
bool OnUpdateTimeIncrements();
bool OnUpdateGeneratePlanView();

}  // namespace vh::seepage
