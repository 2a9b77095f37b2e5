#include "seepage/define/water_table_tools.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/polyline_tables.h"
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
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "seepage/define/water_table_lines.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

// Both dialogs give the head field this id, which lets them share HeadIsValid and
// RewriteHeadField.
constexpr int kHeadField = 1057;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kPromptWaterTable = 1188;

// Registering and choosing the tool pass this same record, so the mode, prompt, state and point
// callback cannot differ between them.
const PolylineDrawingTool kWaterTableDrawing = {kModeWaterTable, kPromptWaterTable, &g_waterTableTool,
                                                AddWaterTablePoint};

// Line 1 is the one drawn and keyed in; its head is typed before it exists.
void StartLineOne() {
    // A line already in use keeps its own head; otherwise the pending head restarts at 1.0,
    // dropping a value left from an earlier dialog.
    if (!g_waterTableLines.InUse(1)) g_pendingWaterTableHead = 1.0f;
    g_waterTableTool.currentNumber = 1;
}

void InitWaterTableDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    // The count must restart before drawing goes on, or points of an earlier run would still be
    // counted.
    g_waterTableTool.pointCount = 0;
    StartLineOne();
    SetDlgItemFloat(&dialog, kHeadField, "%7.4f", WaterTableHead());
    SelectFieldText(&dialog, kHeadField);
}

// A false result makes both dialog procedures return without EndDialog, so the dialog stays open
// for a correction.
bool HeadIsValid(vh::Dialog& dialog) {
    return ValidateDialogField(&dialog, kHeadField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove);
}

}  // namespace

void RewriteHeadField(vh::Window* dialog) {
    // The number goes through float because that is the precision OK stores: 0.12345678 comes back
    // as 0.1234568, and an initial 1.0000 as 1.
    SetDlgItemFloat(dialog, kHeadField, "%1.7g", static_cast<float>(GetDlgItemFloat(dialog, kHeadField)));
}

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
            // The head is set before drawing continues, so the line's next points find it in
            // place.
            SetWaterTableHead(static_cast<float>(GetDlgItemFloat(&dialog, kHeadField)));
            ContinueWaterTable();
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
        StartLineOne();
        SetDlgItemFloat(&dialog, kHeadField, "%7.4f", WaterTableHead());
        FillVertexList(&dialog, WaterTableVertices());
        SelectFieldText(&dialog, kHeadField);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    // The vertex list gets each command first; one it handles never reaches the switch below.
    if (OnVertexListCommand(&dialog, id, vh::HIWORD(wParam))) return 1;
    switch (id) {
        case kHeadField:
            if (vh::HIWORD(wParam) == EN_KILLFOCUS) RewriteHeadField(&dialog);
            return 1;
        case IDOK: {
            if (!HeadIsValid(dialog)) return 1;
            const float head = static_cast<float>(GetDlgItemFloat(&dialog, kHeadField));
            // The old head is kept because the new one is set before the vertices are stored. If
            // storing fails, it is put back and the dialog stays open, so a head never changes
            // without its vertices.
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

void ChooseWaterTableTool() {
    ChoosePolylineDrawingTool(kWaterTableDrawing, kDrawWaterTableDialog, DrawWaterTableDlgProc,
                              kViewWaterTable);
}

void RunKeyInWaterTable() {
    EndModeAndReleaseCapture();
    // A result other than 1, such as 0 from Cancel, leaves the view flags as they were.
    if (vh::DialogBoxParam(kKeyInWaterTableDialog, g_viewWindow, KeyInWaterTableDlgProc) != 1) return;
    const int flags[] = {kViewWaterTable};
    ShowViewFlags(flags, 1);
    // The dialog's own repaint came before the flag was turned on, so the view is drawn again.
    RepaintView();
}

void RegisterWaterTableTool() {
    RegisterPolylineDrawingTool(kWaterTableDrawing);
}

}  // namespace vh::seepage
