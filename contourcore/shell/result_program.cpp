#include "contourcore/shell/result_program.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/extents/result_extents.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/new_results_check.h"
#include "contourcore/shell/refresh_listener.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_drawing_commands.h"
#include "contourcore/shell/result_label_modes.h"
#include "contourcore/shell/result_open_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_printing.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_window.h"
#include "framework/core/program_texts.h"
#include "framework/core/shared_routines.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/zoom.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_list.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/sketch/sketch_extents.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Zoom Objects, the page fit, printing and export take in what the problem shows, the drawing's pictures
// and its axes.
void CollectShownExtents(float box[4]) {
    if (IsResultViewShown(kResultViewPictures) && g_pictures.size() > 1) CollectPicturesExtents(box);
    CollectResultObjectsExtents(box);
    if (IsResultViewShown(kResultViewAxes) && g_graphObjects.count > 0) CollectAxesExtents(box);
}

void InstallResultKind() {
    ResultShellServices services;
    services.runIdleUpdates = RunIdleUpdates;
    services.confirmSaveChanges = ConfirmSaveChanges;
    services.notifyViewToggle = NotifyViewToggle;
    services.updateConvergenceFileTime = UpdateConvergenceFileTime;
    services.checkForNewResults = CheckForNewResults;
    SetResultShellServices(services);
    SetComposedMessageCaptionId(ActiveProgramTextIds().programName);
    // Yes to "Save current changes" saves the drawing: the data and result files are not this program's.
    SetSaveProblemHandler(SaveResultDrawingFile);
    SetFirstResetStep(InitDefinePrinting);
    SetVisibleObjectsCheck(AnyVisibleResultObjects);
    SetObjectsExtentsCollector(CollectShownExtents);
    SetViewDestroyedHook([] {
        // The listener posts to the frame: it stops before the windows go.
        CloseRefreshListener();
        FreeResultProblem();
        ReleaseDrawingBrushes();
    });
    // A data file named on the command line is opened as after a new solver run: through the reload.
    SetOpenDataFileHandler([](const std::string&) {
        if (g_frameWindow) vh::PostMessage(g_frameWindow, WM_COMMAND, kCmdReload);
        return 1;
    });
}

// The frame hears of a finished solver run, and the view checks for new results whenever it gets the
// focus, unless a load is under way; both then do what the framework's procedures do.
void WatchForNewResults() {
    if (g_frameWindow) {
        vh::WindowProc frameProc = g_frameWindow->Proc();
        g_frameWindow->SetProc([frameProc](vh::Window& frame, unsigned message, vh::WPARAM wParam,
                                           vh::LPARAM lParam) -> vh::LRESULT {
            if (message == kResultRefreshMessage) OnResultRefreshMessage(frame);
            return frameProc ? frameProc(frame, message, wParam, lParam)
                             : vh::DefWindowProc(frame, message, wParam, lParam);
        });
    }
    if (g_viewWindow) {
        vh::WindowProc viewProc = g_viewWindow->Proc();
        g_viewWindow->SetProc([viewProc](vh::Window& view, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam) -> vh::LRESULT {
            if (message == WM_SETFOCUS && !g_resultProblem.openInProgress) CheckForNewResults();
            return viewProc ? viewProc(view, message, wParam, lParam)
                            : vh::DefWindowProc(view, message, wParam, lParam);
        });
    }
    OpenRefreshListener(g_frameWindow);
}

// The tools of the CONTOUR programs' mouse modes and what the dragged copy and export areas do, registered
// once the shared start-up has cleared those of any program before.
void RegisterResultModeTools() {
    InstallDrawingCopyActions();
    RegisterResultLabelModes();
    RegisterResultDrawingTools();
    if (ResultFieldLayer* layer = ActiveResultProductTraits().FieldLayer()) layer->RegisterModeTools();
    ActiveResultProductTraits().RegisterProductModeTools();
}

void StartResultDocument() {
    RegisterResultModeTools();
    // The infinite-element flags outlive every reset but the program's first.
    g_resultSettings.viewFlags[kResultViewInfiniteSymbols] = 0;
    g_resultSettings.viewFlags[kResultViewInfiniteContours] = 0;
    ResetResultProblem(0, 0);
    ResetNewResultsCheck();
    WatchForNewResults();
}

}  // namespace

void PrepareResultProgram(ProgramStart& program) {
    // The program's own count of flags, from the traits its main hands the start-up.
    const auto* traits = dynamic_cast<const ResultProductTraits*>(program.traits);
    const int count =
        std::clamp(traits ? traits->ViewFlagCount() : kResultViewFlagCount, 0, kMaxResultViewFlags);
    program.viewFlags =
        ViewFlagTable(g_resultSettings.viewFlags, count,
                      SharedObjectFlags{kResultViewAxes, kResultViewPictures, kResultViewSketchObjects});
    program.installKind = InstallResultKind;
    program.startDocument = StartResultDocument;
    program.installProduct = [installProduct = std::move(program.installProduct)] {
        if (installProduct) installProduct();
        if (ResultFieldLayer* layer = ActiveResultProductTraits().FieldLayer()) layer->Install();
        RegisterResultModeTools();
    };
}

int RunResultProgram(ProgramStart program, int argc, char** argv) {
    PrepareResultProgram(program);
    std::string dataFile = argc > 1 && argv[1] ? argv[1] : "";
    StripQuotes(dataFile);
    const int code = RunProgram(program, dataFile);
    // A script that opened a problem the program could not open has not done its work.
    return code == 0 && LastResultOpenFailed() ? 1 : code;
}

}  // namespace vh::contourcore
