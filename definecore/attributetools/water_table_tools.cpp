/*
 * Runs the two dialogs that edit the water table, one leading on to drawing with the mouse and one
 * taking the vertices as a list. RegisterWaterTableTool must come before either command, because
 * both read the mode, state and view flag it leaves in g_tool. Both dialogs begin with
 * StartWaterTableLineOne and store a pressure head only after it passed the same check.
 */
#include "definecore/attributetools/water_table_tools.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/attributes/water_table_lines.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kHeadField = 1057;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kPromptWaterTable = 1188;

struct WaterTableToolState {
    PolylineDrawingTool drawing;
    int viewFlag = 0;
};

WaterTableToolState g_tool;

void InitWaterTableDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    // Drops the count left by earlier drawing, so that the new run does not start from its points;
    // ContinueWaterTable takes up an existing line at OK.
    WaterTableTool().pointCount = 0;
    StartWaterTableLineOne();
    SetDlgItemFloat(&dialog, kHeadField, "%7.4f", WaterTableHead());
    SelectFieldText(&dialog, kHeadField);
}

// On false both OK branches return before anything is stored, and the dialog stays open for a
// correction.
bool HeadIsValid(vh::Dialog& dialog) {
    return ValidateDialogField(&dialog, kHeadField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove);
}

// The pressure-head field rewritten as "%1.7g" of its number when it loses the focus.
void RewriteHeadField(vh::Window* dialog) {
    // Drops the padding and trailing zeros of the opening format: a head shown as 2.5000 becomes
    // 2.5, and 12345.678 becomes 12345.68 at seven significant digits.
    SetDlgItemFloat(dialog, kHeadField, "%1.7g", static_cast<float>(GetDlgItemFloat(dialog, kHeadField)));
}

}  // namespace

vh::LRESULT DrawWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitWaterTableDialog(dialog);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kHeadField:
            if (vh::HIWORD(wParam) == EN_KILLFOCUS) RewriteHeadField(&dialog);
            return 1;
        case IDOK:
            if (!HeadIsValid(dialog)) return 1;
            SetWaterTableHead(static_cast<float>(GetDlgItemFloat(&dialog, kHeadField)));
            ContinueWaterTable();
            // The result 1 lets the calling command go on to drawing; Cancel gives 0 and no
            // drawing starts.
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

vh::LRESULT KeyInWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        StartWaterTableLineOne();
        SetDlgItemFloat(&dialog, kHeadField, "%7.4f", WaterTableHead());
        FillVertexList(&dialog, WaterTableVertices());
        SelectFieldText(&dialog, kHeadField);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    // The vertex list's controls get the command first; only what they do not take reaches the
    // switch.
    if (OnVertexListCommand(&dialog, id, vh::HIWORD(wParam))) return 1;
    switch (id) {
        case kHeadField:
            if (vh::HIWORD(wParam) == EN_KILLFOCUS) RewriteHeadField(&dialog);
            return 1;
        case IDOK: {
            if (!HeadIsValid(dialog)) return 1;
            const float head = static_cast<float>(GetDlgItemFloat(&dialog, kHeadField));
            // Remembered so that head and vertices change together or not at all. If the head goes
            // from 1.5 to 2 and the vertices are refused, 1.5 is put back while the dialog stays
            // open with the entries as typed.
            const float before = WaterTableHead();
            SetWaterTableHead(head);
            if (!StoreWaterTableVertices(ListedVertices(&dialog))) {
                SetWaterTableHead(before);
                return 1;
            }
            g_modified = 1;
            RepaintView();
            vh::EndDialog(&dialog, 1);
            return 1;
        }
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void RegisterWaterTableTool(int mode, int viewFlag) {
    // The tool keeps a pointer to the drawing state, so WaterTableTool() must return an object
    // that lives as long as the tool is registered.
    g_tool.drawing = PolylineDrawingTool{mode, kPromptWaterTable, &WaterTableTool(), AddWaterTablePoint};
    g_tool.viewFlag = viewFlag;
    RegisterPolylineDrawingTool(g_tool.drawing);
}

void ChooseWaterTableTool() {
    ChoosePolylineDrawingTool(g_tool.drawing, kDrawWaterTableDialog, DrawWaterTableDlgProc, g_tool.viewFlag);
}

void RunKeyInWaterTable() {
    // Ends a drawing mode in progress first, so that no mouse tool is adding points while the
    // dialog edits the same line.
    EndModeAndReleaseCapture();
    if (vh::DialogBoxParam(kKeyInWaterTableDialog, g_viewWindow, KeyInWaterTableDlgProc) != 1) return;
    const int flags[] = {g_tool.viewFlag};
    ShowViewFlags(flags, 1);
    // The repaint made by the dialog came before the view flag was switched on, so lines that were
    // hidden need this second one.
    RepaintView();
}

}  // namespace vh::definecore
