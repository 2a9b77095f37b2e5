#include "contourcore/shell/result_program.h"

#include <algorithm>
#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_printing.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/view_flag_table.h"
#include "framework/core/shared_routines.h"
#include "framework/page/zoom.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// The mesh is what a CONTOUR drawing shows of every problem; the sketch objects and pictures join the
// extents with their tools.
bool MeshShown() {
    return !g_resultProblem.nodes.empty() &&
           (IsResultViewShown(kResultViewNodes) || IsResultViewShown(kResultViewElements) ||
            IsResultViewShown(kResultViewMaterialColours) || IsResultViewShown(kResultViewContourLines) ||
            IsResultViewShown(kResultViewContourShading) || IsResultViewShown(kResultViewBoundaryConditions));
}

void CollectResultObjectsExtents(float box[4]) {
    if (!MeshShown()) return;
    for (const ResultNode& node : g_resultProblem.nodes) {
        if (node.number == 0) continue;
        box[0] = std::min(box[0], node.x);
        box[1] = std::min(box[1], node.y);
        box[2] = std::max(box[2], node.x);
        box[3] = std::max(box[3], node.y);
    }
}

}  // namespace

bool AnyResultObjectsShown() {
    return MeshShown();
}

namespace {

void InstallResultKind() {
    ResultShellServices services;
    services.runIdleUpdates = RunIdleUpdates;
    services.confirmSaveChanges = ConfirmSaveChanges;
    services.notifyViewToggle = NotifyViewToggle;
    SetResultShellServices(services);
    SetFirstResetStep(InitDefinePrinting);
    InstallDrawingCopyActions();
    SetVisibleObjectsCheck(AnyResultObjectsShown);
    SetObjectsExtentsCollector(CollectResultObjectsExtents);
    // A data file named on the command line is opened as after a new solver run: through the reload.
    SetOpenDataFileHandler([](const std::string&) {
        if (g_frameWindow) vh::PostMessage(g_frameWindow, WM_COMMAND, kCmdReload);
        return 1;
    });
}

void StartResultDocument() {
    // The infinite-element flags outlive every reset but the program's first.
    g_resultSettings.viewFlags[kResultViewInfiniteSymbols] = 0;
    g_resultSettings.viewFlags[kResultViewInfiniteContours] = 0;
    ResetResultProblem(0, 0);
}

}  // namespace

void PrepareResultProgram(ProgramStart& program) {
    program.viewFlags = ViewFlagTable(g_resultSettings.viewFlags, kResultViewFlagCount);
    program.installKind = InstallResultKind;
    program.startDocument = StartResultDocument;
}

int RunResultProgram(ProgramStart program, int argc, char** argv) {
    PrepareResultProgram(program);
    std::string dataFile = argc > 1 && argv[1] ? argv[1] : "";
    StripQuotes(dataFile);
    if (!StartProgram(program, dataFile)) {
        FinishProgram();
        return 1;
    }
    const int code = RunMessageLoop();
    FinishProgram();
    return code;
}

}  // namespace vh::contourcore
