/*
 * Sets the halt flag first, then greys the panel's button and adds one of two lines, chosen by
 * whether the step will be saved.
 */
#include "solvecore/halt_iteration.h"

#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

void HaltIteration(SolverRunChannel& channel, const HaltIds& ids) {
    channel.haltRequested.store(1);
    vh::EnableDlgItem(g_solverWindows.panel, ids.button, false);
    AddPanelLine(
        vh::LoadResString(channel.stepWillBeSaved.load() ? ids.strHaltingAndWriting : ids.strHalting));
}

}  // namespace vh::solvecore
