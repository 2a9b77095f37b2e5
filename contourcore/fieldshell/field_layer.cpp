/*
 * Joins the shared shell to the product with node fields: it registers the mouse modes, routes the
 * field commands, and passes opening, extents and contour requests on. The shell gets the single
 * layer from FieldResultProductTraits::FieldLayer. The layer keeps no product data of its own and
 * asks the active traits at each call. Steps come from the installed Time Increments dialog, or
 * from the product's loader when there is none, and OpenProblem hands the same loader to the
 * shared open sequence.
 */
#include "contourcore/fieldshell/field_layer.h"

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldshell/field_extents.h"
#include "contourcore/fieldshell/flow_path_mode.h"
#include "contourcore/fieldshell/flux_label_mode.h"
#include "contourcore/fieldshell/node_graph_mode.h"
#include "contourcore/fieldshell/time_increments_command.h"
#include "contourcore/information/result_information.h"
#include "contourcore/nodegraph/graph_node_picking.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "contourcore/vectors/draw_vectors_dialog.h"
#include "contourcore/viewdialogs/draw_contours_dialog.h"
#include "contourcore/viewdialogs/element_regions_dialog.h"
#include "contourcore/viewdialogs/result_preferences_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// Null until Install or another caller sets it; ChooseSteps tests it and falls back to the loader.
TimeIncrementsDialog g_timeIncrementsDialog = nullptr;

class ProductFieldLayer final : public ResultFieldLayer {
  public:
    // Has to run before the first problem is opened if the steps are to come from the dialog.
    void Install() override {
        // File / Open and the reload choose the steps to view as View / Time Increments does.
        SetTimeIncrementsDialog(ChooseStepsInTimeIncrementsDialog);
    }

    void RegisterModeTools() override {
        RegisterResultInformationTools(kModeNodeInformation, kModeElementInformation);
        RegisterGraphPickingTool();
        RegisterFluxLabelTool();
        RegisterFlowPathTool();
    }

    // True means the id was dealt with here, also when the user cancelled the dialog it opened.
    // False leaves the id to the caller.
    bool RouteCommand(int id) override {
        switch (id) {
            case kCmdTimeIncrements:
                TimeIncrementsCommand();
                return true;
            case kCmdVectors:
                // The mouse mode is ended and the capture given up before a dialog runs, so no
                // drag goes on behind it. The idle updates run next, ahead of the dialog. The
                // preferences and element regions cases keep the same order.
                EndModeAndReleaseCapture();
                RunResultIdleUpdates();
                // Vectors given a scale are shown, also when the user had hidden them.
                if (RunDrawVectorsDialog(g_viewWindow) == IDOK && !IsResultViewShown(kResultViewVectors)) {
                    // Only OK with the vectors hidden gets here. A cancelled dialog leaves the
                    // flag as it was.
                    g_resultSettings.viewFlags[kResultViewVectors] = 1;
                    RepaintView();
                }
                return true;
            case kCmdFlowPaths:
                FlowPathsCommand();
                return true;
            case kCmdGraph:
                DrawGraphCommand();
                return true;
            case kCmdFluxLabels:
                ChooseFluxLabelsMode();
                return true;
            case kCmdNodeInformation:
                ChooseInformationView(kModeNodeInformation);
                return true;
            case kCmdElementInformation:
                ChooseInformationView(kModeElementInformation);
                return true;
            case kCmdDrawContours:
                DrawContoursCommand();
                return true;
            case kCmdPreferences:
            case kCmdPreferencesButton:
                EndModeAndReleaseCapture();
                RunResultIdleUpdates();
                RunResultPreferencesDialog(g_viewWindow);
                return true;
            case kCmdElementRegions:
                EndModeAndReleaseCapture();
                RunResultIdleUpdates();
                RunElementRegionsDialog(g_viewWindow);
                return true;
            default:
                return false;
        }
    }

    // Without a loader the product opens nothing, which agrees with the 0 OpenProblem then
    // returns.
    bool OpensProblems() override { return ActiveFieldProductTraits().ProblemLoader() != nullptr; }

    // An installed dialog comes first, even when keepChosen is set, and its answer is reduced to 1
    // or 0. The other two paths pass their result on as it is, so a caller must also expect the
    // loader's -1 for a failed reset.
    int ChooseSteps(ResultProblem& problem, bool keepChosen) override {
        if (g_timeIncrementsDialog) return g_timeIncrementsDialog(problem, false) ? 1 : 0;
        // Keeping needs something to keep: with three steps chosen the problem is reset around
        // those three, with none the loader chooses.
        if (keepChosen && !problem.steps.empty()) return ResetResultProblemKeepingSelection(problem);
        ResultProblemLoader* loader = ActiveFieldProductTraits().ProblemLoader();
        return loader ? loader->ChooseStepsWithoutDialog(problem) : 0;
    }

    int OpenProblem(ResultProblem& problem, bool readOwnDrawingFile) override {
        // The loader is borrowed from the traits and is not deleted here.
        ResultProblemLoader* loader = ActiveFieldProductTraits().ProblemLoader();
        return loader ? OpenResultProblem(problem, *loader, readOwnDrawingFile) : 0;
    }

    // The qualification is needed: inside the class the plain name finds this member first, and
    // the call would recurse without end.
    bool AnyVisibleFieldObjects() override { return contourcore::AnyVisibleFieldObjects(); }
    void WidenByFieldObjects(float box[4]) override { CollectFieldObjectsExtents(box); }

    void RefreshAfterRegionChange() override {
        ActiveFieldProductTraits().RetraceFlowPathsAfterRegionChange();
    }

    void GenerateCurrentContours() override { ActiveFieldProductTraits().GenerateCurrentContours(); }
};

}  // namespace

// One pointer is kept, so a later call replaces the earlier dialog, and null brings back the
// choice without a dialog.
void SetTimeIncrementsDialog(TimeIncrementsDialog dialog) {
    g_timeIncrementsDialog = dialog;
}

// The traits hand the shell the one layer, which asks the installed traits for the product's answers.
ResultFieldLayer* FieldResultProductTraits::FieldLayer() {
    // Built on the first call and kept until the program ends. Every caller gets the same object
    // and must not delete it.
    static ProductFieldLayer layer;
    return &layer;
}

}  // namespace vh::contourcore
