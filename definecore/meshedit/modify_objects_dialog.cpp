/*
 * Fills in the shared Modify Objects dialog for the DEFINE problem. One spec carries the control
 * ids and callbacks, and both opening the dialog and refreshing its Undo button pass that same
 * spec. The undo callbacks lead to the snapshot code, which calls back into RefreshUndoButton when
 * the button may have to change. A switched view toggle runs through two tables of kinds, the
 * fixed one here and the product's further one, to drop hidden objects from the selection.
 */
#include "definecore/meshedit/modify_objects_dialog.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/drawing_repaint.h"
#include "definecore/meshedit/object_delete.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/meshtools/mesh_visible_objects.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/modify/modify_dialog.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"

namespace vh::definecore {

namespace {

constexpr int kMsgNotReal = 1051;  // "Data value must be a valid floating point number."

// The view toggles the dialog hears of, and the kinds that hiding them deselects.
struct ToggleKind {
    int command;
    int kinds;
};
// The command ids do not rise by one step (273 and 275, but then 276 and 277), so each pairing is
// written out.
constexpr ToggleKind kToggleKinds[] = {
    {269, kKindNode},        {271, kKindElement}, {273, kKindPole},
    {275, kKindFluxSection}, {276, kKindSketch},  {277, kKindAxes},
};

// The product's flag that shows the kinds of a toggle.
int FlagOfKinds(int kinds) {
    const DefineViewFlagNumbers f = ViewFlagNumbers();
    const vh::framework::SharedObjectFlags shared = ActiveDefineTraits().ViewFlags().SharedObjects();
    switch (kinds) {
        case kKindNode:
            return f.nodes;
        case kKindElement:
            return f.elements;
        case kKindPole:
            return f.infiniteElements;
        case kKindFluxSection:
            return f.fluxSections;
        case kKindSketch:
            return shared.sketchObjects;
        case kKindAxes:
            return shared.axes;
        default:
            return FurtherKindFlag(kinds);
    }
}

// A view setting was switched: objects the view no longer shows are deselected.
void OnViewToggled(int command) {
    for (const ToggleKind& t : kToggleKinds) {
        // The flag is read after the switch, so a toggle that has just shown its kind leaves the
        // selection alone. Command 271 with the elements flag now off deselects the elements; with
        // the flag on it does nothing.
        if (t.command == command && !ViewFlagShown(FlagOfKinds(t.kinds))) SelectObjectsOfKind(t.kinds, 0);
    }
    for (const FurtherObjectKind& k : ActiveFurtherTables().kinds) {
        if (k.toggleCommand == command && !ViewFlagShown(k.viewFlag)) SelectObjectsOfKind(k.kind, 0);
    }
}

// Restoring the mesh can take a while.
void UndoWithWaitCursor() {
    // The cursor in use is remembered, because the one to put back depends on the current tool.
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    UndoLastChange();
    SetViewCursor(cursor);
}

const vh::framework::ModifyDialogSpec& Spec() {
    // Built on the first call and kept until the program ends, so the reference handed to the
    // shared dialog stays valid.
    static const vh::framework::ModifyDialogSpec spec = [] {
        vh::framework::ModifyDialogSpec s;
        s.templateId = kModifyObjectsDialog;
        s.moveXField = kModifyMoveXField;
        s.moveYField = kModifyMoveYField;
        s.moveButton = kModifyMoveButton;
        s.selectAllButton = kSelectAllButton;
        s.deleteButton = kModifyDeleteButton;
        s.undoButton = kModifyUndoButton;
        s.autoFitBox = kModifyAutoFitBox;
        s.notRealMessage = kMsgNotReal;
        s.anyShown = AnyVisibleMeshProblemObjects;
        s.initUndo = [] { InitUndoSnapshot(); };
        s.freeUndo = [] { FreeUndoSnapshot(); };
        // Read at each call, not stored: both kUndoEmpty and kUndoUnavailable count as nothing to
        // undo.
        s.undoHeld = [] { return g_undoState == kUndoHeld; };
        s.undo = UndoWithWaitCursor;
        s.deleteSelected = [] { DeleteSelectedObjects(); };
        s.repaint = RepaintDrawing;
        s.viewToggled = OnViewToggled;
        return s;
    }();
    return spec;
}

}  // namespace

bool OpenModifyObjectsDialog() {
    return vh::framework::OpenModifyDialog(Spec(), g_frameWindow);
}

void RefreshUndoButton() {
    vh::framework::RefreshModifyUndoButton(Spec());
}

}  // namespace vh::definecore
