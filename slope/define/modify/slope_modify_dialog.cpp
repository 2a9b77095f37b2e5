/*
 * Connects the slope problem to the framework's tool for selecting, moving and deleting objects.
 * InstallSlopeModifyObjects must run first: it builds the dialog's design, the object kinds and
 * the editing hooks, whose callbacks work on the problem by reference, so it has to outlive them.
 * StartSlopeModifyObjects then enters the mode and opens the dialog. The design is kept in
 * g_modify, shared by opening the dialog and refreshing its undo button.
 */
#include "slope/define/modify/slope_modify_dialog.h"

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/modify_dialog.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/undo_flow.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/modify/slope_modify_edits.h"
#include "slope/define/modify/slope_modify_undo.h"
#include "slope/define/modify/slope_object_kinds.h"
#include "slope/define/modify/slope_point_chain.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPromptModifyObjects = 1200;
constexpr int kMsgNotReal = 1051;
constexpr int kDialog = 1041;
constexpr int kMoveX = 254;
constexpr int kMoveY = 255;
constexpr int kMoveButton = 1081;
constexpr int kAutoFitBox = 342;
constexpr int kDeleteButton = 242;
constexpr int kUndoButton = 1082;

// A view toggle that hides kinds deselects them.
struct ToggleKinds {
    int command;
    int flag;
    int kinds;
};
// One command may cover several kinds: 273 hides piezometric lines and pressure contours together,
// so both bits are given.
constexpr ToggleKinds kToggles[] = {
    {269, kViewPoints, kKindPoint},
    {270, kViewSoilLines, kKindSoilLine},
    {273, kViewPorePressures, kKindPiezometricLine | kKindPressureContour},
    {276, kViewSketchObjects, kKindSketch},
    {277, kViewAxes, kKindAxes},
    {278, kViewAnchors, kKindAnchor},
    {281, kViewPressureLines, kKindPressureLine},
};

// Has to be called after the view flag has changed, since it acts only when the flag is now off.
// Without it, hidden objects would stay selected and could be moved or deleted unseen.
void OnViewToggled(int command) {
    for (const ToggleKinds& t : kToggles)
        if (t.command == command && !SlopeFlagShown(t.flag)) SelectObjectsOfKind(t.kinds, 0);
}

void DeleteSelected(SlopeProblem& problem) {
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    // The snapshot must come before the deletions, or undo would have nothing to bring the objects
    // back from.
    SlopeModifyUndo(problem).Take();
    DeleteSelectedPictures();
    DeleteSelectedDrawingObjects();
    SetViewCursor(cursor);
}

// The dialog's design over the program's problem, which it keeps while it is open.
ModifyDialogSpec DialogSpec(SlopeProblem& problem) {
    ModifyDialogSpec s;
    s.templateId = kDialog;
    s.moveXField = kMoveX;
    s.moveYField = kMoveY;
    s.moveButton = kMoveButton;
    s.selectAllButton = kSelectAllButton;
    s.deleteButton = kDeleteButton;
    s.undoButton = kUndoButton;
    s.autoFitBox = kAutoFitBox;
    s.notRealMessage = kMsgNotReal;
    s.anyShown = [&problem] { return AnyObjectsShown() || AnySlopeObjectShown(problem); };
    // The undo callbacks look up SlopeModifyUndo at each call, so the design itself holds no undo
    // state.
    s.initUndo = [&problem] { SlopeModifyUndo(problem).Init(); };
    s.freeUndo = [&problem] { SlopeModifyUndo(problem).Free(); };
    s.undoHeld = [&problem] { return SlopeModifyUndo(problem).State() == kUndoHeld; };
    s.undo = [&problem] {
        // The cursor is saved and put back, as the mode's own cursor may be showing.
        const int cursor = g_viewCursor;
        SetViewCursor(IDC_WAIT);
        SlopeModifyUndo(problem).Undo();
        SetViewCursor(cursor);
    };
    s.deleteSelected = [&problem] { DeleteSelected(problem); };
    s.repaint = RepaintView;
    s.viewToggled = OnViewToggled;
    return s;
}

// What the module keeps from its installation on: the dialog's design.
struct SlopeModifyState {
    ModifyDialogSpec spec;
};
SlopeModifyState g_modify;

bool OpenDialog() {
    return OpenModifyDialog(g_modify.spec, g_viewWindow);
}

}  // namespace

void InstallSlopeModifyObjects(SlopeProblem& problem) {
    g_modify = SlopeModifyState{DialogSpec(problem)};
    SetModifyObjectKinds(SlopeModifyObjectKinds(problem));
    // Starts from the set OwnObjectKinds returns once the slope kinds are installed, replaces its
    // deleteSelected alone, and installs the result; the first SetModifyObjectKinds must therefore
    // stay ahead of this.
    ModifyObjectKinds kinds = OwnObjectKinds();
    kinds.deleteSelected = [&problem] { return DeleteSelectedPoints(problem); };
    SetModifyObjectKinds(std::move(kinds));
    MeshModifyHooks hooks;
    // The chain is followed from the point's slot and the keys; the two coordinates are not used.
    hooks.extendNodeChain = [&problem](int slot, double, double, unsigned keys) {
        ExtendPointChainSelection(problem, slot, keys);
    };
    // Moving and scaling below take no snapshot themselves, so undo relies on this hook being
    // called before them.
    hooks.takeUndoSnapshot = [&problem] { SlopeModifyUndo(problem).Take(); };
    hooks.moveMesh = [&problem](float dx, float dy) { MoveSelectedPoints(problem, dx, dy); };
    hooks.scaleMesh = [&problem](const PointMap& map) { ScaleSelectedPoints(problem, map); };
    hooks.openDialog = OpenDialog;
    SetMeshModifyHooks(std::move(hooks));
    RegisterModifyObjectsTool(kModeModifyObjects, kPromptModifyObjects,
                              ModifyDialogKeys{kDeleteButton, kUndoButton});
}

void StartSlopeModifyObjects() {
    // If the mode can't be chosen, nothing has been started and nothing needs ending.
    if (!ChooseToolMode(kModeModifyObjects)) return;
    // A mode left on without its dialog would hold the mouse with no way to work, so a failed
    // opening ends it again.
    if (!OpenDialog()) EndModeAndReleaseCapture();
}

void RefreshSlopeModifyUndoButton() {
    RefreshModifyUndoButton(g_modify.spec);
}

}  // namespace vh::slope
