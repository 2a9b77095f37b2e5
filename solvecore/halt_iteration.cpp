#include "solvecore/halt_iteration.h"

#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

void HaltIteration(std::atomic<int>& haltRequested, bool stepWillBeSaved, const HaltIds& ids) {
    haltRequested.store(1);
    vh::EnableDlgItem(g_solverWindows.panel, ids.button, false);
    AddPanelLine(vh::LoadResString(stepWillBeSaved ? ids.strHaltingAndWriting : ids.strHalting));
}

}  // namespace vh::solvecore
