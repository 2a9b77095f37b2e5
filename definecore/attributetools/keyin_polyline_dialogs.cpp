/*
 * Edits a polyline's vertices as rows of text in a list box and hands them over for storing on OK.
 * The number dialog checks the section number and runs the coordinates dialog, which fills the
 * list from the stored vertices. The row buttons then change only the list, which is the working
 * copy until ListedVertices reads it back and StoreFluxSectionVertices takes the result. An OK
 * there sets a flag in the number dialog, which repaints the view when it closes.
 */
#include "definecore/attributetools/keyin_polyline_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kNumberText = 272;
constexpr int kVertexNumberField = 273;
constexpr int kVertexXField = 500;
constexpr int kVertexYField = 501;
constexpr int kVertexList = 240;
constexpr int kListHeading = 1001;
constexpr int kCopyButton = 241;
constexpr int kDeleteButton = 242;
constexpr int kDeleteAllButton = 243;
constexpr int kInsertButton = 244;
constexpr int kSectionNumberCombo = 470;
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotEnoughMemory = 1869;

// Rows made here are parsed again by ShowSelectedRow, PutRow and ListedVertices, so they must stay
// readable as "%d %f %f". Coordinates keep five significant digits: 123.456 becomes 1.2346e+02 and
// is read back as 123.46. The padding to five places makes text order agree with number order, as
// "    9" sorts before "   10".
std::string VertexRow(int number, float x, float y) {
    return vh::Format("%5d%c%11.4e%c%11.4e", number, '\t', x, '\t', y);
}

vh::Control* List(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, kVertexList);
}

}  // namespace

void SelectFieldText(vh::Window* dialog, int id) {
    if (vh::Control* c = vh::GetDlgItem(dialog, id)) {
        c->SetEditSelection(0, -1);
        vh::SetFocus(c);
    }
}

void FillVertexList(vh::Window* dialog, const std::vector<Vertex>& vertices) {
    vh::Control* list = List(dialog);
    if (!list) return;
    list->SetTabStops({24, 84});
    // The heading takes the same tab stops as the list, or its columns would not stand over the
    // values.
    if (vh::Control* heading = vh::GetDlgItem(dialog, kListHeading)) heading->SetTabStops({24, 84});
    list->ResetContent();
    for (std::size_t i = 0; i < vertices.size(); ++i)
        list->AddString(VertexRow(static_cast<int>(i) + 1, vertices[i].x, vertices[i].y));
}

namespace {

void EnableRowButtons(vh::Window* dialog, bool enable) {
    vh::EnableDlgItem(dialog, kCopyButton, enable);
    vh::EnableDlgItem(dialog, kInsertButton, enable);
}

// Copies a row into the fields only when exactly one is selected; otherwise the fields keep their
// text. Copy and Insert are disabled while several rows are selected, since each puts down a
// single row.
void ShowSelectedRow(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    if (rows.size() == 1) {
        int number = 0;
        float x = 0, y = 0;
        if (std::sscanf(list->RowText(rows[0]).c_str(), "%d %f %f", &number, &x, &y) == 3) {
            vh::SetDlgItemText(dialog, kVertexNumberField, vh::Format("%d", number));
            vh::SetDlgItemText(dialog, kVertexXField, vh::Format("%1.5g", x));
            vh::SetDlgItemText(dialog, kVertexYField, vh::Format("%1.5g", y));
        }
    }
    EnableRowButtons(dialog, rows.size() <= 1);
}

// Copy puts the row in its sorted place, replacing a row of its number; Insert puts it before the row of
// its number, which moves up by one with every row after it.
void PutRow(vh::Window* dialog, bool insert) {
    if (!ValidateDialogField(dialog, kVertexNumberField, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(dialog, kVertexXField, IsValidReal, kAnyValue, kMsgNotReal) ||
        !ValidateDialogField(dialog, kVertexYField, IsValidReal, kAnyValue, kMsgNotReal))
        return;
    vh::Control* list = List(dialog);
    if (!list) return;
    const int number = vh::GetDlgItemInt(dialog, kVertexNumberField);
    const std::string row = VertexRow(number, static_cast<float>(GetDlgItemFloat(dialog, kVertexXField)),
                                      static_cast<float>(GetDlgItemFloat(dialog, kVertexYField)));
    vh::ShowWindow(list, false);
    const int existing = FindListRowByNumber(list, number);
    int placed = -1;
    // A new number has no row to push up, so Insert then acts as Copy. When Copy replaces a row,
    // the old one is deleted first, or the list would hold the number twice.
    if (existing < 0 || !insert) {
        if (existing >= 0) list->DeleteString(existing);
        placed = list->AddString(row);
    } else {
        // With rows 1, 2 and 5, inserting a 2 gives 1, 2, 3 and 6: the old 2 becomes 3, and later
        // rows go up by one even across a gap.
        placed = list->InsertString(existing, row);
        for (int r = placed + 1; r < list->Count(); ++r) {
            int n = 0;
            float x = 0, y = 0;
            if (std::sscanf(list->RowText(r).c_str(), "%d %f %f", &n, &x, &y) != 3) continue;
            // Deleting and inserting at the same index leaves the row count and the position of
            // the other rows unchanged, so the loop can go on with the next row.
            list->DeleteString(r);
            list->InsertString(r, VertexRow(n + 1, x, y));
        }
    }
    // The index -1 stands for all rows of a multiple selection list, so the placed row ends up as
    // the only one selected.
    list->SetSel(-1, false);
    list->SetSel(placed, true);
    vh::ShowWindow(list, true);
    EnableRowButtons(dialog, true);
    SelectFieldText(dialog, kVertexNumberField);
}

void DeleteSelectedRows(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    // Goes through the selection backwards, because each deletion moves the rows after it up and
    // would shift indices still to be deleted. The numbers of the remaining rows are not closed
    // up.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) list->DeleteString(*it);
    list->SetSel(-1, false);
    EnableRowButtons(dialog, true);
}

}  // namespace

std::vector<Vertex> ListedVertices(vh::Window* dialog) {
    std::vector<Vertex> vertices;
    vh::Control* list = List(dialog);
    if (!list) return vertices;
    for (int r = 0; r < list->Count(); ++r) {
        Vertex v;
        // The row number is skipped by %*d and not counted, so 2 is a full read. Only the order of
        // the rows matters: rows 1, 4 and 9 give the first, second and third vertex.
        if (std::sscanf(list->RowText(r).c_str(), "%*d %f %f", &v.x, &v.y) == 2) vertices.push_back(v);
    }
    return vertices;
}

bool OnVertexListCommand(vh::Window* dialog, int id, unsigned code) {
    switch (id) {
        case kVertexList:
            if (code == LBN_SELCHANGE) ShowSelectedRow(dialog);
            return true;
        case kCopyButton:
            PutRow(dialog, false);
            return true;
        case kInsertButton:
            PutRow(dialog, true);
            return true;
        case kDeleteButton:
            DeleteSelectedRows(dialog);
            return true;
        case kDeleteAllButton:
            if (vh::Control* list = List(dialog)) list->ResetContent();
            EnableRowButtons(dialog, true);
            return true;
        default:
            return false;
    }
}

namespace {

// The section the coordinates dialog edits.
int g_pointsDialogNumber = 0;

// The state outlives the dialog, so stored is reset each time the number dialog opens. After that
// one OK in the coordinates dialog sets it, and a later Cancel there does not clear it.
struct NumberDialogState {
    int number = 1;
    bool stored = false;
} g_numberDialog;

void FillFluxSectionCombo(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, kSectionNumberCombo);
    if (!combo) return;
    combo->ResetContent();
    for (const FluxSectionRecord& f : g_fluxSections.Slots())
        if (f.number != 0) combo->AddString(vh::Format("%5d", f.number));
    vh::SetFocus(combo);
}

void EditChosenSection(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, kSectionNumberCombo, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return;
    const int number = vh::GetDlgItemInt(&dialog, kSectionNumberCombo);
    // The number is the section's slot: one the table could never hold is refused.
    if (!IsStorablePolylineNumber(number)) {
        ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
        SelectFieldText(&dialog, kSectionNumberCombo);
        return;
    }
    g_numberDialog.number = number;
    // The number dialog is disabled while the coordinates dialog runs over it and must be enabled
    // again whatever the result.
    vh::EnableWindow(&dialog, false);
    const int result =
        vh::DialogBoxParam(kKeyInFluxSectionPointsDialog, &dialog, FluxSectionPointsDlgProc, number);
    vh::EnableWindow(&dialog, true);
    if (result == 1) g_numberDialog.stored = true;
    // The coordinates dialog can have changed which sections exist, so the combo is filled again.
    // That empties its text, and the number is written back afterwards.
    FillFluxSectionCombo(&dialog);
    vh::SetDlgItemText(&dialog, kSectionNumberCombo, vh::Format("%d", number));
}

}  // namespace

vh::LRESULT FluxSectionNumberDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        g_numberDialog.stored = false;
        FillFluxSectionCombo(&dialog);
        if (vh::Control* combo = vh::GetDlgItem(&dialog, kSectionNumberCombo); combo && combo->Count() > 0) {
            combo->SetCurSel(0);
            vh::SetDlgItemText(&dialog, kSectionNumberCombo,
                               vh::Format("%d", std::atoi(combo->RowText(0).c_str())));
        }
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            EditChosenSection(dialog);
            return 1;
        case IDCANCEL:
            if (g_numberDialog.stored) RepaintView();
            vh::EndDialog(&dialog, 1);
            return 1;
        default:
            return 0;
    }
}

vh::LRESULT FluxSectionPointsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam) {
    // lParam carries the section number only with WM_INITDIALOG, so it is kept in
    // g_pointsDialogNumber for the later OK. One variable is enough while the dialog runs modally.
    int& number = g_pointsDialogNumber;
    if (message == WM_INITDIALOG) {
        number = static_cast<int>(lParam);
        CentreDialogOverView(&dialog);
        vh::SetDlgItemText(&dialog, kNumberText, vh::Format("%d", number));
        FillVertexList(&dialog, FluxSectionVertices(number));
        SelectFieldText(&dialog, kVertexNumberField);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (OnVertexListCommand(&dialog, id, vh::HIWORD(wParam))) return 1;
    switch (id) {
        case IDOK:
            // When storing fails the dialog stays open with its rows as they are. The result 1 is
            // what EditChosenSection counts as stored; Cancel returns 0.
            if (StoreFluxSectionVertices(number, ListedVertices(&dialog))) vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

void RunKeyInFluxSections() {
    EndModeAndReleaseCapture();
    vh::DialogBoxParam(kKeyInFluxSectionNumberDialog, g_viewWindow, FluxSectionNumberDlgProc);
    const int flags[] = {ViewFlagNumbers().fluxSections};
    ShowViewFlags(flags, 1);
    RepaintView();
}

}  // namespace vh::definecore
