/*
 * Runs the numbered-lines dialog directly on the problem's slip surfaces; no hooks are set, so a
 * surface is edited as its points alone, and the view is repainted after OK.
 */
#include "slope/define/slipdialogs/keyed_slip_surfaces_dialog.h"

#include "framework/app/app_windows.h"
#include "slope/define/slipdialogs/numbered_lines_dialog.h"

namespace vh::slope {

int RunSpecifiedSlipDialog(vh::Window* owner, SlopeProblem& problem) {
    NumberedLines<SpecifiedSlipSurface> lines;
    lines.editor.rowFormat = "%3d\t%d";
    return RunNumberedLinesDialog(kKeyInSpecifiedSlipDialog, owner, problem, problem.slipSurfaces,
                                  std::move(lines), vh::framework::RepaintView);
}

}  // namespace vh::slope
