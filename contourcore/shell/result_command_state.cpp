/*
 * Works out whether a command is enabled and checked by reading shared state: the problem, the
 * contour lines, the sketch tables, the pictures, the view flags and the mouse mode.
 * GetResultCommandState asks the product's view toggles first and CommandRule second.
 * RouteResultCommand also starts with the toggles, so an id used by both gets its state from the
 * side that will carry it out.
 */
#include "contourcore/shell/result_command_state.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "contourcore/contours/contour_state.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_view_toggles.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

bool AnyActive(std::initializer_list<int> modes) {
    return std::any_of(modes.begin(), modes.end(), [](int m) { return IsModeActive(m); });
}

// Takes a highest number of 0 to mean an empty table, so objects count from 1.
template <class Table>
bool AnyUsed(const Table& table) {
    return HighestNumberInUse(table) > 0;
}

// Axes are not among these tables; the Modify Objects rule tests them apart, through
// g_graphObjects.
bool AnySketchObject() {
    return AnyUsed(g_textLabels) || AnyUsed(g_sketchLines) || AnyUsed(g_sketchCircles) ||
           AnyUsed(g_sketchArcs);
}

// The rule of each command the view serves: enabled by a condition, checked while its mode is active.
bool CommandRule(int id, bool& enabled, bool& checked) {
    const ResultProblem& p = g_resultProblem;
    const bool named = HasResultDataFile();
    const std::size_t steps = p.steps.size();
    const bool oneStep = steps == 1;
    // Both results are set before the switch, so an unknown id still leaves enabled true and
    // checked false behind the false return. A case writes just what differs.
    enabled = true;
    checked = false;
    auto inMode = [&](int mode) { checked = IsModeActive(mode); };
    switch (id) {
        case kCmdResultNew:
        case kCmdResultNewButton:
        case kCmdResultOpen:
        case kCmdResultHelpTopics:
        case kCmdAbout:
        case kCmdPreferences:
        case kCmdPreferencesButton:
        case kCmdZoomDialog:
        case kCmdGridDialog:
        case kCmdResultRedraw:
        case kCmdCopyAll:
        case kCmdCopyAllButton:
        case kCmdPrint:
        case kCmdPrintButton:
        case kCmdSaveDefaultSettings:
        case kCmdResultUsingHelp:
            return true;
        case kCmdResultSnapGrid:
            // Snapping with a hidden grid shows as off, because both flags must be set.
            checked = g_gridShown && g_gridSnap;
            return true;
        case kCmdResultZoomIn:
            checked = g_currentMode == kModeZoomIn;
            return true;
        case kCmdResultCopySelection:
            checked = g_currentMode == kModeCopySelection;
            return true;
        // While Zoom In runs over a saved kModeNone, this button and the Zoom In button are both
        // checked.
        case kCmdResultDefaultMode:
            // A temporary tool over no mode returns to none.
            checked = g_currentMode == kModeNone || (g_modeSaved && g_savedMode == kModeNone);
            return true;
        case kCmdResultPrintSelection:
            // Greyed when no objects are shown, unlike the plain Print command, which stays
            // enabled and answers with a message from the router.
            enabled = AnyObjectsShown();
            checked = g_currentMode == kModePrintSelection;
            return true;
        case kCmdResultZoomObjects:
            enabled = AnyObjectsShown();
            return true;
        case kCmdResultZoomOut:
        case kCmdResultZoomPage:
        case kCmdResultZoom100:
            return true;
        case kCmdResultExport:
        case kCmdResultSave:
        case kCmdAxes:
            enabled = named;
            return true;
        case kCmdModifyPictures:
            enabled = g_pictures.size() > 1;  // the entry that stands for the drawing is always there
            checked = AnyActive(
                {kModeModifyPictures, kModePlacePicture, kModeScalePictureFirst, kModeScalePictureSecond});
            return true;
        case kCmdImportPicture:
            // kModePlacePicture is left out of the list, so another import can be started while a
            // picture is being placed; modifying or scaling blocks it.
            enabled =
                named && !AnyActive({kModeModifyPictures, kModeScalePictureFirst, kModeScalePictureSecond});
            return true;
        case kCmdElementRegions:
            enabled = !p.materials.empty();
            return true;
        case kCmdTimeIncrements:
            enabled = named && !p.singleStepChosenByItself;
            return true;
        case kCmdNodeInformation:
            // Needs exactly one selected step: with three steps the item is off although nodes
            // exist.
            enabled = !p.nodes.empty() && oneStep;
            inMode(kModeNodeInformation);
            return true;
        case kCmdElementInformation:
            enabled = !p.elements.empty() && oneStep;
            inMode(kModeElementInformation);
            return true;
        case kCmdDrawContours:
            enabled = named && oneStep;
            inMode(kModeDrawContours);
            return true;
        case kCmdContourLabels:
            // With one step there must be contour lines to label; with several the command is
            // enabled even when g_contours.lines is empty.
            enabled = named && (!g_contours.lines.empty() || steps > 1);
            inMode(kModeContourLabels);
            return true;
        case kCmdVectors:
            enabled = named && p.vectorsAvailable;
            return true;
        case kCmdFluxLabels:
            enabled = named && p.fluxesAvailable;
            inMode(kModeFluxLabels);
            return true;
        case kCmdGraph:
            enabled = !p.nodes.empty();
            inMode(kModeGraphNodes);
            return true;
        case kCmdFlowPaths:
            enabled = named && p.analysisCode == kAnalysisSteadyState;
            inMode(kModeFlowPaths);
            return true;
        case kCmdSketchText:
        case kCmdSketchCircles:
        case kCmdSketchLines:
        case kCmdSketchArcs:
        case kCmdSketchAxes: {
            static constexpr int kModes[] = {kModeSketchText, kModeSketchCircles, kModeSketchLines,
                                             kModeSketchArcs, kModeSketchAxes};
            enabled = named;
            // The table follows the command numbers, not the mode numbers: kCmdSketchLines is 173,
            // 173 - 171 gives index 2, and that entry is kModeSketchLines. Changing the order of
            // the ids or of the table alone would check the wrong item. The case labels keep the
            // index within 0 to 4.
            inMode(kModes[id - kCmdSketchText]);
            return true;
        }
        case kCmdModifyText:
            enabled = AnyUsed(g_textLabels);
            inMode(kModeModifyText);
            return true;
        case kCmdModifyObjects:
            // A kind of object counts when it exists and its view is shown, so a drawing with
            // nothing but axes disables the command once the axes are hidden.
            enabled = named && ((IsResultViewShown(kResultViewSketchObjects) && AnySketchObject()) ||
                                (IsResultViewShown(kResultViewAxes) && g_graphObjects.count > 0));
            inMode(kModeModifyObjects);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool GetResultCommandState(int commandId, bool& enabled, bool& checked) {
    // A product's toggle may reuse an id the field programs give a command (the seepage program's 285).
    if (GetResultViewToggleState(commandId, enabled, checked)) return true;
    return CommandRule(commandId, enabled, checked);
}

}  // namespace vh::contourcore
