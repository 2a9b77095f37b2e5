#include "contourcore/modify/result_modify_dialog.h"

#include "contourcore/modify/result_undo_snapshot.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/modify_dialog.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/page/view_surface.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kMsgNotReal = 1066;  // "Data value must be a valid floating point number."

void Repaint() {
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
}

// A view toggle: the objects of a kind the view no longer shows are deselected.
void OnViewToggled(int) {
    // One flag shows every sketch kind: its first kind stands for all.
    struct Shown {
        int kind;
        int kinds;
    };
    for (const Shown s : {Shown{kKindSketchLine, kKindSketch}, Shown{kKindAxes, kKindAxes},
                          Shown{kKindPicture, kKindPicture}}) {
        if (!KindShown(s.kind)) SelectAllOfKinds(s.kinds, 0, true);
    }
}

// A CONTOUR drawing has no Auto-Fit Page box: its page is the results', kept when objects move.
const ModifyDialogSpec& Spec() {
    static const ModifyDialogSpec spec = [] {
        ModifyDialogSpec s;
        s.templateId = kResultModifyDialog;
        s.moveXField = kResultModifyMoveX;
        s.moveYField = kResultModifyMoveY;
        s.moveButton = kResultModifyMove;
        s.selectAllButton = kResultModifySelectAll;
        s.deleteButton = kResultModifyDelete;
        s.undoButton = kResultModifyUndo;
        s.notRealMessage = kMsgNotReal;
        s.anyShown = AnyObjectsShown;
        s.initUndo = [] { InitResultUndoSnapshot(); };
        s.freeUndo = FreeResultUndoSnapshot;
        s.undoHeld = [] { return g_resultUndoState == kResultUndoHeld; };
        s.undo = UndoLastResultChange;
        s.deleteSelected = DeleteSelectedResultObjects;
        s.repaint = Repaint;
        s.viewToggled = OnViewToggled;
        return s;
    }();
    return spec;
}

}  // namespace

void DeleteSelectedResultObjects() {
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    TakeResultUndoSnapshot();
    DeleteSelectedPictures();
    DeleteSelectedDrawingObjects();
    SetViewCursor(cursor);
}

bool OpenResultModifyDialog() {
    return OpenModifyDialog(Spec(), g_viewWindow);
}

void RefreshResultUndoButton() {
    RefreshModifyUndoButton(Spec());
}

}  // namespace vh::contourcore
