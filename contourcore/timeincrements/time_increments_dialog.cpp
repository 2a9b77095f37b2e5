#include "contourcore/timeincrements/time_increments_dialog.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kMsgNoIncrementChosen = 1041;  // "At least one time increment must be selected."
constexpr int kMsgCannotOpenResultFile = 1043;
constexpr int kMsgSteadyStateFileMissing = 1522;
constexpr int kMsgTimeChangedFirst = 61220;
constexpr int kMsgTimeChangedSecond = 61221;
constexpr int kMsgStepFileCannotRead = 61224;
constexpr int kMsgStepFileCannotOpen = 61225;
constexpr int kMsgValueNotReal = 1051;  // "Data value must be a valid floating point number."
constexpr int kListTabStop = 28;
// The column headings over the two lists.
constexpr int kColumnHeadings[] = {612, 613};

// The dialog is modal: one run at a time.
struct TimeIncrementsRun {
    TimeIncrementsRequest request;
    AnalysisTimeTable table;
    std::string dataPath;
    std::string stem;
    // The kinds of step files the product offers (none: the stem above alone), what each lists, and the
    // kind checked.
    TimeIncrementKinds offered;
    std::vector<AvailableIncrements> lists;
    int kind = 0;
};

TimeIncrementsRun g_run;

vh::Control* List(vh::Dialog& dialog, int id) {
    return vh::GetDlgItem(&dialog, id);
}

std::vector<std::string> Rows(const vh::Control& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list.RowText(i));
    return rows;
}

// Moves the selected rows of one list (every row with all) to the other, which keeps them in step order.
void MoveRows(vh::Dialog& dialog, int fromId, int toId, bool all) {
    vh::Control* from = List(dialog, fromId);
    vh::Control* to = List(dialog, toId);
    if (!from || !to) return;
    from->SetRedraw(false);
    to->SetRedraw(false);
    for (int row = from->Count() - 1; row >= 0; --row) {
        if (!all && !from->IsSelected(row)) continue;
        to->AddString(from->RowText(row));
        from->DeleteString(row);
    }
    from->SetRedraw(true);
    to->SetRedraw(true);
}

void MoveRow(vh::Control& from, vh::Control& to, int row) {
    to.AddString(from.RowText(row));
    from.DeleteString(row);
}

bool OffersKinds() {
    return !g_run.offered.kinds.empty();
}

const std::string& StemInForce() {
    return OffersKinds() ? g_run.offered.kinds[static_cast<std::size_t>(g_run.kind)].stem : g_run.stem;
}

bool OneIncrement() {
    return OffersKinds() && g_run.offered.kinds[static_cast<std::size_t>(g_run.kind)].oneIncrement;
}

int SelectedCount(const vh::Control& list) {
    return static_cast<int>(list.SelectedRows().size());
}

// A kind viewed one step at a time takes one step, and only while none is chosen; the value to contour
// matters only for several steps of the other kinds.
void UpdateTimeIncrementControls(vh::Dialog& dialog) {
    if (!OffersKinds()) return;
    const vh::Control* available = List(dialog, IDC_AVAILABLE_LIST);
    const vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!available || !chosen) return;
    const bool one = OneIncrement();
    vh::EnableDlgItem(&dialog, IDC_ADD, !one || (chosen->Count() == 0 && SelectedCount(*available) <= 1));
    vh::EnableDlgItem(&dialog, IDC_ADD_ALL, !one);
    const bool value = !one && chosen->Count() > 1;
    for (int id : {IDC_VALUE_GROUP, IDC_VALUE_LABEL, IDC_VALUE_EDIT}) vh::EnableDlgItem(&dialog, id, value);
}

// Add -> of a kind viewed one step at a time moves the first selected step, and only while none is chosen.
void AddSelected(vh::Dialog& dialog) {
    if (!OneIncrement()) {
        MoveRows(dialog, IDC_AVAILABLE_LIST, IDC_CHOSEN_LIST, false);
        return;
    }
    vh::Control* available = List(dialog, IDC_AVAILABLE_LIST);
    vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!available || !chosen || chosen->Count() > 0) return;
    const std::vector<int> rows = available->SelectedRows();
    if (!rows.empty()) MoveRow(*available, *chosen, rows.front());
}

// The steps of the kind checked are offered anew; none is chosen.
void ShowKind(vh::Dialog& dialog, int kind) {
    g_run.kind = kind;
    const int last = IDC_FIRST_KIND + static_cast<int>(g_run.offered.kinds.size()) - 1;
    vh::CheckRadioButton(&dialog, IDC_FIRST_KIND, last, IDC_FIRST_KIND + kind);
    vh::Control* available = List(dialog, IDC_AVAILABLE_LIST);
    vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!available || !chosen) return;
    available->ResetContent();
    chosen->ResetContent();
    for (const std::string& entry : g_run.lists[static_cast<std::size_t>(kind)].entries)
        available->AddString(entry);
    if (available->Count() > 0) available->SetSel(0, true);
}

// The steps of every kind offered, and the kind to show first: the one shown now, else the first that has
// steps. The number of kinds that have any; 0 after the message that none has.
int ListOfferedKinds(vh::Dialog& dialog) {
    int withSteps = 0;
    int first = -1;
    for (std::size_t k = 0; k < g_run.offered.kinds.size(); ++k) {
        g_run.lists.push_back(
            ListAvailableIncrements(g_run.table, g_run.dataPath, g_run.offered.kinds[k].stem));
        const bool has = !g_run.lists.back().entries.empty();
        vh::EnableDlgItem(&dialog, IDC_FIRST_KIND + static_cast<int>(k), has);
        if (has && first < 0) first = static_cast<int>(k);
        withSteps += has ? 1 : 0;
    }
    if (withSteps == 0) {
        ShowResourceMessage(&dialog, g_run.offered.noFilesMessage);
        return 0;
    }
    const int inForce = g_run.offered.inForce;
    const bool inForceHas = inForce >= 0 && inForce < static_cast<int>(g_run.lists.size()) &&
                            !g_run.lists[static_cast<std::size_t>(inForce)].entries.empty();
    g_run.kind = inForceHas ? inForce : first;
    vh::SetDlgItemText(&dialog, IDC_VALUE_EDIT, vh::Format("%1.7g", double{g_run.offered.valueToContour}));
    return withSteps;
}

// The problem is reset for the load that follows, keeping what names it, the shell's flags (the watch, an
// open under way) and what the data file said of its analysis; the step table then holds one record for
// each step to view.
bool StoreChosenIncrements(vh::Dialog& dialog) {
    vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!chosen || chosen->Count() == 0) {
        ShowResourceMessage(&dialog, kMsgNoIncrementChosen);
        return false;
    }
    if (OffersKinds()) {
        if (OneIncrement() && chosen->Count() > 1) {
            ShowResourceMessage(&dialog, g_run.offered.oneIncrementMessage);
            return false;
        }
        if (!ValidateDialogField(&dialog, IDC_VALUE_EDIT, IsValidReal, kAnyValue, kMsgValueNotReal))
            return false;
        ActiveFieldProductTraits().ChooseTimeIncrementKind(
            g_run.kind, static_cast<float>(GetDlgItemFloat(&dialog, IDC_VALUE_EDIT)));
    }
    std::vector<StepFileRecord> steps;
    for (const std::string& entry : Rows(*chosen)) {
        StepFileRecord record;
        if (StepRecordForEntry(entry, g_run.dataPath, StemInForce(), record))
            steps.push_back(std::move(record));
    }
    int reference = kNoReferenceStep;
    if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_REFERENCE_COMBO)) {
        const int row = combo->CurSel();
        if (row > 0) reference = ReferenceStepOfRow(combo->RowText(row));
        // The steps are listed in order: the first is the earliest viewed.
        if (reference != kNoReferenceStep && !steps.empty() && steps.front().stepNumber < reference) {
            ShowResourceMessage(&dialog, g_run.offered.referenceAfterFirstMessage);
            vh::SetFocus(combo);
            return false;
        }
    }
    ResultProblem& p = g_resultProblem;
    if (ResetResultProblemKeepingSelection(p) != 1) return false;
    p.analysisCode = g_run.table.analysisCode;
    p.analysisView = g_run.table.analysisView;
    p.unitWeightOfWater = g_run.table.unitWeightOfWater;
    FieldOf(p).timeSteps = g_run.table.timeSteps;
    p.steps = std::move(steps);
    p.referenceStep = reference;
    return true;
}

// The steps now shown are moved to the list of steps to view, where they stay chosen.
void MoveCurrentSteps(vh::Dialog& dialog) {
    vh::Control* available = List(dialog, IDC_AVAILABLE_LIST);
    vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!available || !chosen) return;
    for (const StepFileRecord& record : g_resultProblem.steps) {
        const int row = FindEntryOfStep(Rows(*available), record);
        if (row >= 0) MoveRow(*available, *chosen, row);
    }
}

// False when the dialog has ended without being needed.
bool InitTimeIncrementsDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    g_run.dataPath = g_dataFilePath;
    g_run.table = AnalysisTimeTable{};
    if (!ActiveFieldProductTraits().ReadTimeIncrementList(g_run.dataPath, g_run.table)) {
        vh::EndDialog(&dialog, 0);
        return false;
    }
    // Taken once the product has read the data file: which steps it lists may follow from what is there.
    g_run.stem = g_resultProblem.fileNames.resultStems[0];
    vh::Control* available = List(dialog, IDC_AVAILABLE_LIST);
    vh::Control* chosen = List(dialog, IDC_CHOSEN_LIST);
    if (!available || !chosen) {
        vh::EndDialog(&dialog, 0);
        return false;
    }
    available->SetTabStops({kListTabStop});
    chosen->SetTabStops({kListTabStop});
    for (int id : kColumnHeadings)
        if (vh::Control* heading = vh::GetDlgItem(&dialog, id)) heading->SetTabStops({kListTabStop});
    vh::SetDlgItemText(&dialog, IDC_AVAILABLE_CAPTION, vh::LoadResString(g_run.request.availableCaptionId));
    vh::SetDlgItemText(&dialog, IDC_CHOSEN_CAPTION, vh::LoadResString(g_run.request.chosenCaptionId));

    g_run.offered = ActiveFieldProductTraits().OfferedTimeIncrementKinds();
    int kindsWithSteps = 1;
    if (OffersKinds()) {
        kindsWithSteps = ListOfferedKinds(dialog);
        if (kindsWithSteps == 0) {
            vh::EndDialog(&dialog, 0);
            return false;
        }
    }
    const AvailableIncrements increments =
        OffersKinds() ? g_run.lists[static_cast<std::size_t>(g_run.kind)]
                      : ListAvailableIncrements(g_run.table, g_run.dataPath, g_run.stem);
    if (increments.steadyStateFileMissing) {
        ShowResourceMessage(&dialog, kMsgSteadyStateFileMissing);
        vh::EndDialog(&dialog, 0);
        return false;
    }
    if (increments.firstChangedStep != 0) {
        ShowComposedMessage(&dialog, kMsgTimeChangedFirst, increments.firstChangedStep, kMsgTimeChangedSecond,
                            0, 0, MB_OK | MB_ICONEXCLAMATION);
    }
    if (const UnreadableStepFile& bad = increments.unreadable; bad.step != 0) {
        ShowFormattedWarning(&dialog, bad.cannotOpen ? kMsgStepFileCannotOpen : kMsgStepFileCannotRead,
                             bad.step, bad.path.c_str(), bad.line.c_str());
    }
    available->ResetContent();
    chosen->ResetContent();
    if (OffersKinds()) {
        ShowKind(dialog, g_run.kind);
    } else {
        for (const std::string& entry : increments.entries) available->AddString(entry);
    }
    vh::Control* combo = vh::GetDlgItem(&dialog, IDC_REFERENCE_COMBO);
    if (combo) {
        combo->ResetContent();
        combo->AddString(ReferenceNoneRow(g_run.offered.referenceNoneString));
        for (const std::string& entry : increments.entries) combo->AddString(ReferenceRow(entry));
        combo->SetCurSel(0);
    }

    // A lone step is taken at once, unless another kind offers steps too.
    if (available->Count() == 1 && kindsWithSteps == 1) {
        MoveRow(*available, *chosen, 0);
        if (StoreChosenIncrements(dialog)) {
            g_resultProblem.singleStepChosenByItself = 1;
            vh::EndDialog(&dialog, 1);
            return false;
        }
    } else if (available->Count() == 0) {
        ShowResourceMessage(&dialog, kMsgCannotOpenResultFile);
        vh::EndDialog(&dialog, 0);
        return false;
    }
    // The steps shown are chosen again only in the list of their own kind.
    if (g_run.request.fromViewMenu && (!OffersKinds() || g_run.kind == g_run.offered.inForce)) {
        MoveCurrentSteps(dialog);
        // The reference now shown stays chosen.
        for (int row = 1; combo && row < combo->Count(); ++row) {
            if (ReferenceStepOfRow(combo->RowText(row)) == g_resultProblem.referenceStep)
                combo->SetCurSel(row);
        }
    }
    vh::SetFocus(available);
    if (available->Count() > 0) available->SetSel(0, true);
    UpdateTimeIncrementControls(dialog);
    return true;
}

}  // namespace

std::string ReferenceNoneRow(int noneString) {
    return vh::LoadResString(noneString);
}

std::string ReferenceRow(const std::string& entry) {
    const std::size_t tab = entry.find('\t');
    if (tab == std::string::npos) return entry;
    return entry.substr(0, tab) + "       " + entry.substr(tab + 1);
}

int ReferenceStepOfRow(const std::string& row) {
    if (row.find("(init)") != std::string::npos) return kStepInitialState;
    char* end = nullptr;
    const long step = std::strtol(row.c_str(), &end, 10);
    if (end == row.c_str() || step < 0 || step > 99999) return kNoReferenceStep;
    return static_cast<int>(step);
}

vh::LRESULT TimeIncrementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitTimeIncrementsDialog(dialog);
        return 0;  // the focus is set
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    const int kind = id - IDC_FIRST_KIND;
    if (OffersKinds() && kind >= 0 && kind < static_cast<int>(g_run.offered.kinds.size())) {
        if (kind != g_run.kind) ShowKind(dialog, kind);
        UpdateTimeIncrementControls(dialog);
        return 1;
    }
    switch (id) {
        case IDC_AVAILABLE_LIST:
        case IDC_CHOSEN_LIST:
            if (code == LBN_DBLCLK)
                vh::PostMessage(&dialog, WM_COMMAND, id == IDC_AVAILABLE_LIST ? IDC_ADD : IDC_REMOVE, 0);
            UpdateTimeIncrementControls(dialog);
            return 1;
        case IDC_ADD:
            AddSelected(dialog);
            UpdateTimeIncrementControls(dialog);
            return 1;
        case IDC_REMOVE:
            MoveRows(dialog, IDC_CHOSEN_LIST, IDC_AVAILABLE_LIST, false);
            UpdateTimeIncrementControls(dialog);
            return 1;
        case IDC_ADD_ALL:
            if (!OneIncrement()) MoveRows(dialog, IDC_AVAILABLE_LIST, IDC_CHOSEN_LIST, true);
            UpdateTimeIncrementControls(dialog);
            return 1;
        case IDC_REMOVE_ALL:
            MoveRows(dialog, IDC_CHOSEN_LIST, IDC_AVAILABLE_LIST, true);
            UpdateTimeIncrementControls(dialog);
            return 1;
        case IDOK:
            if (StoreChosenIncrements(dialog)) {
                g_resultProblem.singleStepChosenByItself = 0;
                vh::EndDialog(&dialog, 1);
            }
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunTimeIncrementsDialog(vh::Window* owner, const TimeIncrementsRequest& request) {
    g_run = TimeIncrementsRun{};
    g_run.request = request;
    const int result = vh::DialogBoxParam(IDD_TIME_INCREMENTS, owner, TimeIncrementsDlgProc);
    g_run = TimeIncrementsRun{};
    return result == 1 ? 1 : 0;
}

}  // namespace vh::contourcore
