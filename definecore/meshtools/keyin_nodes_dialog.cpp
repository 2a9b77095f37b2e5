/*
 * Runs the dialog that edits node numbers and coordinates. Opening it copies the node table into
 * file-wide state and lists the used slots; copying and deleting rows then change that copy and
 * the list together, and painting reads the copy by the number in each row. OK writes the copy
 * back before removing elements whose nodes are gone, while Cancel just drops it. Because the
 * state is shared by the whole file, only one such dialog can be open at a time.
 */
#include "definecore/meshtools/keyin_nodes_dialog.h"

#include <algorithm>

#include "definecore/app/define_view_flags.h"
#include "definecore/mesh/missing_nodes.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/keyin_copy.h"
#include "definecore/meshtools/keyin_list.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kNumberField = 273;
constexpr int kCoordinateFields[3] = {254, 255, 480};  // x, y, z
constexpr int kCopyButton = 241;
constexpr int kDeleteButton = 242;
constexpr int kDeleteAllButton = 243;
constexpr int kColumnHeads = 244;
constexpr int kNodeList = 240;
constexpr int kNotRealMessage = 1051;
constexpr int kNotIntegerAboveZeroMessage = 1055;

// The number, x, y and z columns as every DEFINE program's list places them.
void PaintPlainNodeRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
                       int unit) {
    // The number becomes the index number - 1, so one outside the copy draws nothing.
    if (!item.dc || number < 1 || number > static_cast<int>(copy.size())) return;
    const NodeRecord& node = copy[static_cast<std::size_t>(number - 1)];
    vh::DeviceContext& dc = *item.dc;
    const int saved = dc.SaveDC();
    dc.SetTextColor(vh::FillListRow(item));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Multiplying before dividing keeps the quarter units exact until the end: unit 8 gives u = 6
    // and columns at 37, 127 and 217. ShowColumnHeads repeats these offsets, so the two must
    // change together.
    const int u = unit - 2;
    const int left = item.rect.left, top = item.rect.top;
    dc.TextOut(left, top, vh::Format("%5d", number));
    dc.TextOut(left + u * 25 / 4, top, vh::Format("%11.4e", node.x));
    dc.TextOut(left + u * 85 / 4, top, vh::Format("%11.4e", node.y));
    dc.TextOut(left + u * 145 / 4, top, vh::Format("%11.4e", node.z));
    dc.RestoreDC(saved);
}

// DrawRow calls this without a test; SetNodeRowPainter keeps it from becoming null.
NodeRowPainter g_nodeRowPainter = PaintPlainNodeRow;

// The editing state from WM_INITDIALOG until OK or Cancel. It outlives the dialog, so InitDialog
// sets each field afresh.
struct KeyInNodes {
    std::vector<NodeRecord> copy;  // record n in slot n - 1
    int columnUnit = 0;
    bool columnsFitted = false;  // to the font of the rows, at the first row painted
};
KeyInNodes g_keyIn;

vh::Control& List(vh::Dialog& dialog) {
    return *dialog.Item(kNodeList);
}

void FocusNumberField(vh::Dialog& dialog) {
    if (vh::Control* field = dialog.Item(kNumberField)) {
        // Selects the whole text, so that the next number typed replaces it.
        field->SetEditSelection(0, -1);
        vh::SetFocus(field);
    }
}

void ShowColumnHeads(vh::Dialog& dialog) {
    const int u = g_keyIn.columnUnit - 2;
    SetColumnHeadStops(dialog.Item(kColumnHeads), {0, u * 25 / 4, u * 85 / 4, u * 145 / 4});
}

bool InitDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    vh::Control* list = dialog.Item(kNodeList);
    if (!list) return false;
    // The rows are built from the copy, so it must be taken before the list is filled.
    if (!TakeKeyInCopy(dialog, g_nodes.Slots(), g_keyIn.copy)) return false;
    g_keyIn.columnUnit = DialogBaseUnit();
    g_keyIn.columnsFitted = false;
    ShowColumnHeads(dialog);
    for (const NodeRecord& node : g_keyIn.copy) {
        // Number 0 marks an unused slot, which gets no row.
        if (node.number != 0) InsertNumberRow(*list, node.number);
    }
    FocusNumberField(dialog);
    return true;
}

void ShowSelection(vh::Dialog& dialog) {
    const std::vector<int> numbers = SelectedNumbers(List(dialog));
    // With no row or several rows selected, the fields keep what they held.
    if (numbers.size() == 1 && numbers[0] >= 1 && numbers[0] <= static_cast<int>(g_keyIn.copy.size())) {
        const NodeRecord& node = g_keyIn.copy[static_cast<std::size_t>(numbers[0] - 1)];
        vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", numbers[0]));
        const float values[3] = {node.x, node.y, node.z};
        for (int i = 0; i < 3; ++i)
            vh::SetDlgItemText(&dialog, kCoordinateFields[i], vh::Format("%11.4e", values[i]));
    }
    // Copy writes a single record, so it is disabled while several rows are selected.
    vh::EnableDlgItem(&dialog, kCopyButton, numbers.size() <= 1);
}

// The number field holds a record number the copy may grow to.
bool ValidNumberField(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger, kAboveZero, kNotIntegerAboveZeroMessage))
        return false;
    // The upper limit is tested only once the text is known to be a whole number above zero; the
    // limit itself is still accepted.
    if (vh::GetDlgItemInt(&dialog, kNumberField) <= kMaxGrowableSlots) return true;
    ShowResourceMessage(&dialog, kNotIntegerAboveZeroMessage);
    FocusNumberField(dialog);
    return false;
}

void CopyRow(vh::Dialog& dialog) {
    if (!ValidNumberField(dialog)) return;
    for (int id : kCoordinateFields) {
        // All fields are checked before the copy grows or a row goes, so a refused value leaves
        // both as they were.
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAnyValue, kNotRealMessage)) return;
    }
    const int number = vh::GetDlgItemInt(&dialog, kNumberField);
    // Growing can move the vector's storage, so it comes before the reference to the slot is
    // taken.
    if (!GrowKeyInCopy(dialog, g_keyIn.copy, number)) return;
    vh::Control& list = List(dialog);
    // InsertNumberRow does not look for duplicates, so an existing row of this number goes first.
    if (const int row = FindNumberRow(list, number); row >= 0) list.DeleteString(row);
    // The record keeps its other fields: a node keyed in again keeps its boundary data.
    NodeRecord& node = g_keyIn.copy[static_cast<std::size_t>(number - 1)];
    node.number = number;
    node.x = static_cast<float>(GetDlgItemFloat(&dialog, kCoordinateFields[0]));
    node.y = static_cast<float>(GetDlgItemFloat(&dialog, kCoordinateFields[1]));
    node.z = static_cast<float>(GetDlgItemFloat(&dialog, kCoordinateFields[2]));
    SelectOnlyRow(list, InsertNumberRow(list, number));
    vh::EnableDlgItem(&dialog, kCopyButton, true);
    FocusNumberField(dialog);
}

void DeleteRows(vh::Dialog& dialog, bool all) {
    DeleteKeyInRows(List(dialog), g_keyIn.copy, all);
    // Several selected rows may have disabled Copy, so it is enabled again after the deletion.
    vh::EnableDlgItem(&dialog, kCopyButton, true);
}

void Accept(vh::Dialog& dialog) {
    // If the write-back fails, the dialog stays open and neither the elements nor the modified
    // flag are touched.
    if (!WriteBackKeyInCopy(dialog, g_keyIn.copy, g_nodes.Slots())) return;
    g_modified = 1;
    // Must follow the write-back, since it takes no argument and can judge the elements only by
    // the stored node table.
    DeleteElementsWithMissingNodes();
    RepaintView();
    // Swapping with an empty vector releases the memory, which clear() would keep in this
    // file-wide copy.
    std::vector<NodeRecord>().swap(g_keyIn.copy);
    vh::EndDialog(&dialog, 1);
}

void DrawRow(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    if (!item.dc || item.row < 0) return;
    // The row's font is at hand only once a row is painted. The fit is made once for each opening,
    // and the heads are placed again because the unit may have grown.
    if (!g_keyIn.columnsFitted) {
        // The coordinate columns lie 60 quarter units apart.
        g_keyIn.columnUnit = FittedColumnUnit(*item.dc, "-0.0000e+000", 60);
        g_keyIn.columnsFitted = true;
        ShowColumnHeads(dialog);
    }
    const int number = static_cast<int>(List(dialog).ItemData(item.row));
    g_nodeRowPainter(item, number, g_keyIn.copy, g_keyIn.columnUnit);
    // Drawn last, because the painter fills the row and would cover the frame.
    FrameListRow(item, false);
}

}  // namespace

void SetNodeRowPainter(NodeRowPainter painter) {
    g_nodeRowPainter = painter ? painter : PaintPlainNodeRow;
}

vh::LRESULT KeyInNodesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitDialog(dialog);
            // By the Windows convention, 0 here tells the dialog manager to leave the focus where
            // InitDialog put it.
            return 0;
        case WM_DRAWITEM:
            DrawRow(dialog, *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case kNodeList:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) ShowSelection(dialog);
            return 1;
        case kCopyButton:
            CopyRow(dialog);
            return 1;
        case kDeleteButton:
        case kDeleteAllButton:
            DeleteRows(dialog, vh::LOWORD(wParam) == kDeleteAllButton);
            return 1;
        case IDOK:
            Accept(dialog);
            return 1;
        case IDCANCEL:
            std::vector<NodeRecord>().swap(g_keyIn.copy);
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void RunKeyInNodes(int nodesFlag) {
    // Accept ends the dialog with 1 and Cancel with 0, so a cancelled edit leaves the view flags
    // alone.
    if (vh::DialogBoxParam(kKeyInNodesDialog, g_viewWindow, KeyInNodesDlgProc) != 1) return;
    ShowViewFlags(&nodesFlag, 1);
    RepaintView();
}

}  // namespace vh::definecore
