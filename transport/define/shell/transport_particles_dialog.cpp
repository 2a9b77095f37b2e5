/*
 * Edits the particles on a working copy. Opening the dialog loads the rows, Copy and the Delete
 * buttons change only those rows, and OK replaces the problem's particles with them, while Cancel
 * leaves the problem alone. The list is refilled from the rows after each change, so a list row's
 * index is also its index in the vector. All the handlers share that one vector, so only one such
 * dialog can be open at a time.
 */
#include "transport/define/shell/transport_particles_dialog.h"

#include <algorithm>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::transport {

namespace {

constexpr int IDC_LIST = 240;
constexpr int IDC_COPY = 241;
constexpr int IDC_DELETE = 242;
constexpr int IDC_DELETE_ALL = 243;
constexpr int IDC_NUMBER = 3115;
constexpr int IDC_X = 220;
constexpr int IDC_Y = 221;
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgOutsideMesh = 1280;

// The rows of the dialog that is open.
std::vector<TransportParticleRecord>& Rows() {
    static std::vector<TransportParticleRecord> rows;
    return rows;
}

void FillList(vh::Window* dialog, int selectedNumber) {
    vh::Control* list = vh::GetDlgItem(dialog, IDC_LIST);
    if (!list) return;
    list->SetRedraw(false);
    list->ResetContent();
    for (const TransportParticleRecord& p : Rows()) {
        const int row = list->InsertString(-1, ParticleRowText(p));
        // Particles in use have numbers above 0, so passing 0 selects nothing.
        if (p.number == selectedNumber) list->SetSel(row, true);
    }
    list->SetRedraw(true);
}

void OnSelectionChanged(vh::Window* dialog) {
    vh::Control* list = vh::GetDlgItem(dialog, IDC_LIST);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    // Copy works on a single set of fields, so it is off while several rows are selected.
    vh::EnableDlgItem(dialog, IDC_COPY, rows.size() <= 1);
    // With none or several rows selected the fields keep their text. The index is also checked
    // against the rows before use.
    if (rows.size() != 1 || rows[0] >= static_cast<int>(Rows().size())) return;
    const TransportParticleRecord& p = Rows()[static_cast<std::size_t>(rows[0])];
    vh::SetDlgItemText(dialog, IDC_NUMBER, vh::Format("%d", p.number));
    SetDlgItemFloat(dialog, IDC_X, "%1.5g", p.x);
    SetDlgItemFloat(dialog, IDC_Y, "%1.5g", p.y);
}

void CopyRow(vh::Window* dialog) {
    // The checks stop at the first bad field. The number must be above 0 because 0 marks an unused
    // slot.
    if (!ValidateDialogField(dialog, IDC_NUMBER, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(dialog, IDC_X, IsValidReal, kAnyValue, kMsgNotReal) ||
        !ValidateDialogField(dialog, IDC_Y, IsValidReal, kAnyValue, kMsgNotReal))
        return;
    TransportParticleRecord p;
    p.number = vh::GetDlgItemInt(dialog, IDC_NUMBER);
    p.x = static_cast<float>(GetDlgItemFloat(dialog, IDC_X));
    p.y = static_cast<float>(GetDlgItemFloat(dialog, IDC_Y));
    // The element is worked out from the position, never typed, and uses the same float values
    // that are stored. Element 0 means the point lies in no element, and the row is refused before
    // anything changes.
    p.element = ElementHolding(g_problem, p.x, p.y);
    if (p.element == 0) {
        ShowResourceMessage(dialog, kMsgOutsideMesh);
        if (vh::Control* x = vh::GetDlgItem(dialog, IDC_X)) vh::SetFocus(x);
        return;
    }
    // A number already in the rows is replaced and a new one is inserted. Changing x or y and
    // copying thus edits a particle, while changing the number first adds another.
    PutParticleRow(Rows(), p);
    // Refilling drops the selection and an insertion moves later rows, so the row is selected
    // again by number.
    FillList(dialog, p.number);
    if (vh::Control* number = vh::GetDlgItem(dialog, IDC_NUMBER)) vh::SetFocus(number);
}

void DeleteRows(vh::Window* dialog, bool all) {
    vh::Control* list = vh::GetDlgItem(dialog, IDC_LIST);
    if (!list) return;
    if (all) {
        Rows().clear();
    } else {
        std::vector<int> selected = list->SelectedRows();
        // Deleting from the highest row down keeps the remaining indexes valid. With rows 1 and 3
        // selected, erasing 1 first would move the old row 4 into place 3, and the wrong particle
        // would go.
        std::sort(selected.rbegin(), selected.rend());
        for (const int row : selected) {
            if (row >= 0 && row < static_cast<int>(Rows().size())) Rows().erase(Rows().begin() + row);
        }
    }
    FillList(dialog, 0);
    // Nothing is selected after the refill, so Copy is enabled again here in case a multiple
    // selection had turned it off.
    vh::EnableDlgItem(dialog, IDC_COPY, true);
}

void Init(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    Rows().clear();
    for (const TransportParticleRecord& p : TransportPart(g_problem).particles.Slots()) {
        // Unused slots and particles without an element are left out, so OK also drops them from
        // the problem.
        if (p.number != 0 && p.element != 0) Rows().push_back(p);
    }
    if (vh::Control* list = vh::GetDlgItem(&dialog, IDC_LIST)) list->SetTabStops({29, 62, 122});
    FillList(&dialog, 0);
    if (vh::Control* number = vh::GetDlgItem(&dialog, IDC_NUMBER)) vh::SetFocus(number);
}

}  // namespace

std::string ParticleRowText(const TransportParticleRecord& p) {
    // Coordinates are shown with five significant digits: 123.456 reads 123.46.
    return vh::Format("%5d%c%5d%c%1.5g%c%1.5g", p.number, '\t', p.element, '\t', static_cast<double>(p.x),
                      '\t', static_cast<double>(p.y));
}

// Expects the rows in ascending order of number and keeps them so. With rows 1, 4 and 7, particle
// 5 goes in before 7, particle 4 replaces its row, and particle 9 is added at the end.
void PutParticleRow(std::vector<TransportParticleRecord>& rows, const TransportParticleRecord& particle) {
    auto at = std::find_if(rows.begin(), rows.end(),
                           [&](const TransportParticleRecord& r) { return r.number >= particle.number; });
    // The end test comes first because there is no row to read when every number is smaller.
    if (at != rows.end() && at->number == particle.number)
        *at = particle;
    else
        rows.insert(at, particle);
}

// Numbers are given anew by position, so rows 2, 5 and 9 are stored as 1, 2 and 3 and the gaps
// left by deletions close.
std::vector<TransportParticleRecord> ParticlesOfRows(const std::vector<TransportParticleRecord>& rows) {
    std::vector<TransportParticleRecord> particles;
    for (const TransportParticleRecord& r : rows)
        particles.push_back({static_cast<std::int32_t>(particles.size() + 1), r.element, r.x, r.y, 0});
    return particles;
}

vh::LRESULT ParticlesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        Init(dialog);
        // Returning 0 tells the dialog system that Init has set the focus itself; 1 would move it
        // to the default control.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDC_LIST:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) OnSelectionChanged(&dialog);
            return 1;
        case IDC_COPY:
            CopyRow(&dialog);
            return 1;
        case IDC_DELETE:
            DeleteRows(&dialog, false);
            return 1;
        case IDC_DELETE_ALL:
            DeleteRows(&dialog, true);
            return 1;
        case IDOK:
            // The whole slot list is replaced, so particles deleted in the dialog disappear here.
            // The problem counts as modified even when no row was changed.
            TransportPart(g_problem).particles.Slots() = ParticlesOfRows(Rows());
            g_modified = 1;
            vh::EndDialog(&dialog, IDOK);
            RepaintView();
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunParticlesDialog(vh::Window* owner) {
    const int result = vh::DialogBoxParam(kParticlesDialog, owner, ParticlesDlgProc);
    // Empties the working rows after OK and Cancel alike; the problem has its own copy by then.
    Rows().clear();
    return result;
}

}  // namespace vh::transport
