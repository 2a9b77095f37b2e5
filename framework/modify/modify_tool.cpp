/*
 * Turns mouse input in the view into selecting, moving and scaling. The press decides what the
 * drag is: draggedHandle of 0 or more means scaling, movingSelection means moving, and neither
 * means a selection rectangle; moves and the release branch on those two. During a drag only the
 * band, the frame and pageBox change. The objects themselves are changed on release, by
 * MoveSelectedObjects or ScaleSelectedObjects, and FinishSelectionChange then brings bounds, page
 * and view up to date.
 */
#include "framework/modify/modify_tool.h"

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/document/drawing_document.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/object_pick.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/auto_fit_page.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

constexpr int kBandPen = kMovingFramePen;
constexpr int kIgnoredMoves = 5;  // a click's jitter neither moves nor scales
constexpr int kThinFrame = 10;    // a frame thinner than this is widened by it on both sides

// Indexed by handle in the same order as kHandleEdges: bottom left, bottom, bottom right, left,
// right, top left, top, top right. The two tables must be changed together.
constexpr int kHandleCursors[kSelectionHandleCount] = {
    IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW};

// The sides of the selection's box each handle drags.
struct HandleEdges {
    bool left, bottom, right, top;
};
// The four flags stand in the order of pageBox: left, bottom, right, top.
constexpr HandleEdges kHandleEdges[kSelectionHandleCount] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {true, false, false, false}, {false, false, true, false}, {true, false, false, true},
    {false, false, false, true}, {false, false, true, true}};

ModifySelectionState& S() {
    return g_modifySelection;
}

vh::Point ViewPoint(double x, double y) {
    return WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
}

// ShowFrame(true) widens a box that is thin in one direction, so during a move the box without
// area is that of a selection lying on a single page point. Such a move shows a line instead of a
// frame.
bool BoxHasArea() {
    const std::int32_t* b = S().pageBox;
    return b[2] != b[0] && b[3] != b[1];
}

// The frame takes the selection's page box and is drawn.
void ShowFrame(bool widenThin) {
    std::int32_t* b = S().pageBox;
    WorldRectToPage(S().worldBox, b);
    const bool point = b[0] == b[2] && b[1] == b[3];
    // Widening changes pageBox itself: sides at 100 and 104 become 90 and 114, while a width of
    // exactly 10 stays. A point is left alone so that BoxHasArea still tells it apart.
    if (widenThin && !point) {
        if (b[2] - b[0] < kThinFrame) b[0] -= kThinFrame, b[2] += kThinFrame;
        if (b[3] - b[1] < kThinFrame) b[1] -= kThinFrame, b[3] += kThinFrame;
    }
    g_rubberBand.frame1 = vh::Point{b[0], b[1]};
    g_rubberBand.frame2 = vh::Point{b[2], b[3]};
    g_rubberBand.handle = S().draggedHandle;
    g_rubberBand.frameShown = true;
    ToggleMovingFrameOnView();
}

void HideFrame() {
    // The frame is drawn and erased by the same toggle, so calling it with no frame shown would
    // draw one.
    if (!g_rubberBand.frameShown) return;
    ToggleMovingFrameOnView();
    g_rubberBand.frameShown = false;
    g_rubberBand.handle = -1;
}

void PressOnNothing(double x, double y, unsigned keys) {
    g_linePickPending = 0;
    g_dragStartWorld[0] = static_cast<float>(x);
    g_dragStartWorld[1] = static_cast<float>(y);
    // With Ctrl the old selection stays, and the rectangle adds to it.
    if (!(keys & MK_CONTROL)) DeselectAllObjects(true);
    StartBandAt(ViewPoint(x, y));
}

void PressOnObject(int kind, int index, double x, double y, unsigned keys) {
    g_linePickPending = 0;
    StartBandAt(ViewPoint(x, y));
    g_dragStartWorld[0] = static_cast<float>(x);
    g_dragStartWorld[1] = static_cast<float>(y);
    SetObjectSelected(kind, index, !(keys & MK_CONTROL));
    // If the press leaves nothing selected, movingSelection stays 0 and the drag goes on as a
    // selection rectangle.
    if (!S().selectionExists) return;
    S().movingSelection = 1;
    ShowFrame(true);
    DrawSelectionHandles();  // they stay away while the selection moves
}

void DragHandle(double snappedX, double snappedY) {
    vh::Point p = ViewPoint(snappedX, snappedY);
    const int handle = S().draggedHandle;
    // Handles 1 and 6 are the middles of the bottom and top sides and move only in y; 3 and 4 are
    // the left and right ones and move only in x. Keeping the other coordinate also makes a purely
    // sideways movement count as no movement below.
    if (handle == 1 || handle == 6) p.x = g_rubberBand.current.x;
    if (handle == 3 || handle == 4) p.y = g_rubberBand.current.y;
    if (p == g_rubberBand.current) return;
    g_rubberBand.current = p;
    DrawRubberBandOnView(kBandPen, kBandMovingFrame, false);
    // The box's edges that belong to the handle follow the pointer, drawn or not.
    std::int32_t* b = S().pageBox;
    // Dragging handle 2 to (300, 40) sets right to 300 and bottom to 40. The sides left alone are
    // what ScaleSelectedObjects takes as fixed. A side may cross its opposite: with 100 and 200 as
    // left and right, pulling the right side to 50 gives the factor (50 - 100) / (200 - 100) =
    // -0.5, a mirrored scale.
    const HandleEdges& edges = kHandleEdges[handle];
    if (edges.left) b[0] = p.x;
    if (edges.bottom) b[1] = p.y;
    if (edges.right) b[2] = p.x;
    if (edges.top) b[3] = p.y;
    g_rubberBand.frame1 = vh::Point{b[0], b[1]};
    g_rubberBand.frame2 = vh::Point{b[2], b[3]};
}

void DragSelection(double snappedX, double snappedY) {
    // ReleaseMove adds the same correction, so the objects follow what the band showed.
    const vh::Point p = ViewPoint(snappedX + S().snapCorrection[0], snappedY + S().snapCorrection[1]);
    if (p == g_rubberBand.current) return;
    g_rubberBand.current = p;
    DrawRubberBandOnView(kBandPen, BoxHasArea() ? kBandMovingFrame : kBandLine, false);
}

void ReleaseHandle() {
    HideFrame();
    // A mere click on a handle ends here, before an undo snapshot is taken or the document is
    // marked modified.
    if (g_rubberBand.current == g_rubberBand.anchor) return;
    ScaleSelectedObjects();
    FinishSelectionChange(true);
}

void ReleaseMove(double x, double y) {
    S().movingSelection = 0;
    // A click, or a drag that stayed within the ignored moves, leaves the band at its anchor.
    // Nothing moves, and the handles taken away by the press are drawn again.
    if (g_rubberBand.current == g_rubberBand.anchor) {
        HideFrame();
        if (S().selectionExists) DrawSelectionHandles();
        return;
    }
    // A selection on one point was dragged with a line, which HideFrame does not erase.
    if (!BoxHasArea()) EraseBand(kBandPen, kBandLine);
    HideFrame();
    // The release handler passes the raw pointer position, so it is snapped here.
    if (g_gridSnap) SnapToGrid(&x, &y, 0);
    // With a press at 2, a correction of 0.3 and a release at 5, dx is 0.3 + 5 - 2 = 3.3.
    const float dx = static_cast<float>(S().snapCorrection[0] + x - g_dragStartWorld[0]);
    const float dy = static_cast<float>(S().snapCorrection[1] + y - g_dragStartWorld[1]);
    MoveSelectedObjects(dx, dy);
    FinishSelectionChange(false);
}

}  // namespace

int ModifyObjectsMouseDown(double x, double y, unsigned keys) {
    if (PageView* view = CurrentPageView()) view->Update();
    ModifySelectionState& s = S();
    if (!(keys & MK_SHIFT)) g_linePickPending = 0;
    s.dragMoveCount = 0;
    s.movingSelection = 0;
    // Handles are tested before objects, so a handle lying over an object wins.
    s.draggedHandle = HitSelectionHandle(x, y);
    if (s.draggedHandle >= 0) {
        StartBandAt(ViewPoint(x, y));
        // Not widened, because ScaleSelectedObjects compares pageBox with the page form of
        // worldBox and would take the extra width for a change of scale.
        ShowFrame(false);
    } else {
        double px = x, py = y;
        int kind = 0;
        const int index = FindObjectAtPoint(px, py, s.snapCorrection, &kind);
        const MeshModifyHooks& mesh = GetMeshModifyHooks();
        // Without the hook, a Shift press on a node is treated as an ordinary press on an object.
        if ((keys & MK_SHIFT) && kind == kKindNode && mesh.extendNodeChain) {
            mesh.extendNodeChain(index, px, py, keys);
        } else if (index < 0) {
            PressOnNothing(x, y, keys);
        } else {
            PressOnObject(kind, index, px, py, keys);
        }
    }
    UpdateHandleCursor(x, y);
    return 1;
}

void TrackSelectionDrag(unsigned keys, double rawX, double rawY, double snappedX, double snappedY) {
    ModifySelectionState& s = S();
    UpdateHandleCursor(rawX, rawY);
    const bool down = (keys & MK_LBUTTON) != 0;
    // The first five moves of a handle or selection drag are counted and dropped; a selection
    // rectangle follows the pointer from the first one.
    if (down && (s.movingSelection || s.draggedHandle >= 0) && s.dragMoveCount < kIgnoredMoves) {
        ++s.dragMoveCount;
        return;
    }
    if (s.selectionExists && s.draggedHandle >= 0 && down) return DragHandle(snappedX, snappedY);
    // A pending chain of nodes draws its line with the button up as well. The first move without
    // Shift drops the chain and gives the mouse capture back.
    if (g_linePickPending) {
        if (keys & MK_SHIFT) {
            MoveBandTo(ViewPoint(rawX, rawY), kBandPen, kBandLine);
            return;
        }
        EraseBand(kBandPen, kBandLine);
        g_linePickPending = 0;
        vh::ReleaseCapture();
        g_mouseCaptured = 0;
        return;
    }
    if (!down) return;
    if (!s.movingSelection) return MoveBandTo(ViewPoint(rawX, rawY), kBandPen, kBandRectangle);
    DragSelection(snappedX, snappedY);
}

int EndSelectionDrag(double x, double y) {
    ModifySelectionState& s = S();
    // The chain goes on between presses, so a release must leave it alone.
    if (g_linePickPending) return 1;
    if (s.draggedHandle >= 0 && s.selectionExists) {
        ReleaseHandle();
    } else if (s.movingSelection) {
        ReleaseMove(x, y);
    } else {
        SelectObjectsInRectangle(x, y, true);
    }
    UpdateHandleCursor(x, y);
    return 1;
}

void CancelSelectionDrag() {
    ModifySelectionState& s = S();
    // Each branch erases just what its kind of drag has drawn, and this must happen before the
    // state that tells them apart is reset below.
    if (g_linePickPending) {
        EraseBand(kBandPen, kBandLine);
    } else if (g_dragActive && s.movingSelection) {
        if (!BoxHasArea()) EraseBand(kBandPen, kBandLine);
        HideFrame();
        DrawSelectionHandles();
    } else if (g_dragActive && s.draggedHandle >= 0) {
        HideFrame();
    } else if (g_dragActive) {
        EraseBand(kBandPen, kBandRectangle);
    }
    s.movingSelection = 0;
    s.draggedHandle = -1;
    if (s.selectionExists) DeselectAllObjects(true);
    // When the dialog is what ended the mode, Close has already cleared this pointer, so the two
    // do not go on closing each other.
    if (g_modelessDialog) vh::SendMessage(g_modelessDialog, WM_CLOSE);
}

void UpdateHandleCursor(double x, double y) {
    const ModifySelectionState& s = S();
    int handle = -1;
    // During a handle drag the cursor stays that of the handle held, even when the pointer is no
    // longer over it.
    if (s.selectionExists)
        handle = g_dragActive && s.draggedHandle >= 0 ? s.draggedHandle : HitSelectionHandle(x, y);
    const int cursor = handle >= 0 ? kHandleCursors[handle] : kCursorSelectObject;
    if (cursor != g_viewCursor) SetViewCursor(cursor);
}

void FinishSelectionChange(bool drawHandles) {
    ComputeSelectionBounds(drawHandles);
    // The page is fitted to worldBox, so the bounds have to be recomputed first.
    if (S().autoFitPage && S().selectionExists) AutoFitPageToObjects(S().worldBox);
    if (PageView* view = CurrentPageView()) view->Invalidate(true);
    ActiveDocument().modified = 1;
}

namespace {
// The mode IsModifyObjectsMode compares with, replaced when a program registers its own number.
int g_modifyObjectsMode = kModeModifyObjects;
}  // namespace

bool IsModifyObjectsMode(int mode) {
    return mode == g_modifyObjectsMode;
}

void RegisterModifyObjectsTool(int mode, int promptId, ModifyDialogKeys keys) {
    g_modifyObjectsMode = mode;
    ModeTool tool;
    tool.promptId = promptId;
    tool.cursor = kCursorSelectObject;
    tool.mouseMove = [](unsigned keys) {
        TrackSelectionDrag(keys, g_pointerWorldRaw[0], g_pointerWorldRaw[1], g_pointerWorld[0],
                           g_pointerWorld[1]);
    };
    tool.buttonDown = [](unsigned keys) {
        if (!ModifyObjectsMouseDown(g_pointerWorldRaw[0], g_pointerWorldRaw[1], keys)) g_dragActive = 0;
    };
    tool.buttonUp = [] {
        if (!EndSelectionDrag(g_pointerWorldRaw[0], g_pointerWorldRaw[1])) EndModeAndReleaseCapture();
    };
    tool.end = [] {
        CancelSelectionDrag();
        return false;
    };
    // The button ids are captured by value because the handler outlives this call.
    tool.keyDown = [keys](unsigned key, bool ctrl) {
        constexpr unsigned kKeyZ = 'Z';
        // Delete and Ctrl+Z give their button's id; any other key gives 0, which counts as not
        // handled, as does a key pressed with no dialog open.
        const int button = key == VK_DELETE ? keys.deleteButton : key == kKeyZ && ctrl ? keys.undoButton : 0;
        if (button == 0 || !g_modelessDialog) return false;
        // The key arrives as a button command, so it runs through the dialog's own DeleteSelection
        // or UndoChange and their checks.
        vh::PostMessage(g_modelessDialog, WM_COMMAND, static_cast<vh::WPARAM>(button), 0);
        return true;
    };
    RegisterModeTool(mode, std::move(tool));
}

}  // namespace vh::framework
