/*
 * Runs the dialog in which time steps are generated or edited by hand. The procedure passes
 * commands to helpers, and the rows of the list box serve as the working copy: generating rewrites
 * them, copying, inserting and deleting change some and have the following ones renumbered, and
 * selecting a single row loads it into the edit fields. g_work, set at initialisation, keeps the
 * caller's settings and the last maximum increment between messages. OK turns the rows into
 * g_timeSteps and the fields into the settings, while Cancel leaves both untouched.
 */
#include "definecore/timesteps/time_increments_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/timesteps/time_step_rows.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kStrNone = 423;
constexpr int kStrYes = 1290;
constexpr int kStrNo = 1291;
constexpr int kListTabStops[] = {23, 81, 141};

struct TimeIncrementsWork {
    // Points at the caller's object and is not owned; it is written only when the steps are
    // stored.
    TimeStepGeneration* settings = nullptr;
    float maxIncrement = 0;  // shown while Max Inc. Size is checked
};

// One instance serves the whole file, so two of these dialogs cannot be open at once.
TimeIncrementsWork g_work;

// The same texts are used to write rows and to read them back, which is how a row's flag is
// recognised when the table is stored.
SaveFlagTexts Flags() {
    return {vh::LoadResString(kStrYes), vh::LoadResString(kStrNo)};
}

vh::Control& List(vh::Dialog& dialog) {
    return *vh::GetDlgItem(&dialog, IDC_TS_LIST);
}

// The field shows either the remembered number or the "none" text, which is locked against
// editing. Switching the box off and on again brings back the value in g_work.
void ShowMaxIncrement(vh::Dialog& dialog, bool use) {
    if (use) {
        SetDlgItemFloat(&dialog, IDC_TS_MAX_INCREMENT, "%1.5g", g_work.maxIncrement);
    } else {
        vh::SetDlgItemText(&dialog, IDC_TS_MAX_INCREMENT, vh::LoadResString(kStrNone));
    }
    vh::EnableDlgItem(&dialog, IDC_TS_MAX_INCREMENT, use);
}

// Both buttons place a single step, so a multiple selection disables them.
void EnableStepButtons(vh::Dialog& dialog, bool enable) {
    vh::EnableDlgItem(&dialog, IDC_TS_COPY, enable);
    vh::EnableDlgItem(&dialog, IDC_TS_INSERT, enable);
}

// g_work has to be filled before ShowMaxIncrement runs, since that reads the maximum from it and
// not from the settings.
void InitTimeIncrements(vh::Dialog& dialog, TimeStepGeneration* settings) {
    CentreDialogOverView(&dialog);
    g_work.settings = settings;
    g_work.maxIncrement = settings->maxIncrement;
    const TimeStepGeneration& s = *settings;
    vh::SetDlgItemInt(&dialog, IDC_TS_STEP_COUNT, s.stepCount);
    SetDlgItemFloat(&dialog, IDC_TS_STARTING_TIME, "%1.5g", s.startingTime);
    SetDlgItemFloat(&dialog, IDC_TS_INITIAL_INCREMENT, "%1.5g", s.initialIncrement);
    SetDlgItemFloat(&dialog, IDC_TS_FACTOR, "%1.5g", s.expansionFactor);
    vh::SetDlgItemInt(&dialog, IDC_TS_START_SAVING, s.startSavingAt);
    vh::SetDlgItemInt(&dialog, IDC_TS_SAVE_MULTIPLES, s.saveMultiplesOf);
    // A stored maximum of 0 means that there is none, so the check box starts cleared.
    const bool useMax = s.maxIncrement > 0;
    vh::CheckDlgButton(&dialog, IDC_TS_USE_MAX, useMax ? 1 : 0);
    ShowMaxIncrement(dialog, useMax);
    vh::Control* flag = vh::GetDlgItem(&dialog, IDC_TS_SAVE_FLAG);
    AddComboStringResource(flag, kStrYes);
    AddComboStringResource(flag, kStrNo);
    flag->SetCurSel(0);
    const std::vector<int> stops(std::begin(kListTabStops), std::end(kListTabStops));
    List(dialog).SetTabStops(stops);
    // The headings take the same tab stops as the list so that they stand above its columns.
    if (vh::Control* headings = vh::GetDlgItem(&dialog, IDC_TS_HEADINGS)) headings->SetTabStops(stops);
    // The rows come from the stored table and are not generated from the settings, so steps edited
    // by hand earlier are shown as they were left.
    FillTimeStepRows(List(dialog), g_timeSteps, Flags());
    if (vh::Control* count = vh::GetDlgItem(&dialog, IDC_TS_STEP_COUNT)) {
        vh::SetFocus(count);
        // The range 0 to -1 selects the whole text, so typing replaces the count.
        count->SetEditSelection(0, -1);
    }
}

// A count the list cannot keep in order is refused like any other count that is not a count.
int IsValidStepCount(const char* text, int mode) {
    // The text is converted only after it has passed as an integer. With the limit at 99999, a
    // count of 100000 fails here and gets the same message as a malformed one.
    return IsValidInteger(text, mode) && std::atol(text) <= kMaxTimeSteps;
}

bool GenerationValid(vh::Dialog& dialog) {
    // The chain ends at the first field that fails, so the fields after it are not validated in
    // that attempt. The two save fields must be above zero because the generator uses the multiple
    // as a divisor.
    if (!ValidateDialogField(&dialog, IDC_TS_STARTING_TIME, IsValidReal, kZeroOrAbove,
                             kMsgNotRealZeroOrAbove) ||
        !ValidateDialogField(&dialog, IDC_TS_INITIAL_INCREMENT, IsValidReal, kAboveZero,
                             kMsgNotRealAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TS_STEP_COUNT, IsValidStepCount, kAboveZero,
                             kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TS_FACTOR, IsValidReal, kAboveZero, kMsgNotRealAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TS_START_SAVING, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TS_SAVE_MULTIPLES, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return false;
    // Without the check mark the field holds the "none" text, which is no number, so it is
    // validated only when the box is checked.
    return !vh::IsDlgButtonChecked(&dialog, IDC_TS_USE_MAX) ||
           ValidateDialogField(&dialog, IDC_TS_MAX_INCREMENT, IsValidReal, kAboveZero, kMsgNotRealAboveZero);
}

// Reads the fields as they stand, without validating them.
TimeStepGeneration SettingsFromFields(vh::Dialog& dialog) {
    TimeStepGeneration s;
    s.stepCount = vh::GetDlgItemInt(&dialog, IDC_TS_STEP_COUNT);
    s.startingTime = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TS_STARTING_TIME));
    s.initialIncrement = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TS_INITIAL_INCREMENT));
    s.expansionFactor = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TS_FACTOR));
    s.startSavingAt = vh::GetDlgItemInt(&dialog, IDC_TS_START_SAVING);
    s.saveMultiplesOf = vh::GetDlgItemInt(&dialog, IDC_TS_SAVE_MULTIPLES);
    // "none" reads as 0: no maximum
    s.maxIncrement = static_cast<float>(GetDlgItemFloat(&dialog, IDC_TS_MAX_INCREMENT));
    return s;
}

// Replaces all rows in the list, including those edited by hand, but touches neither the table nor
// the caller's settings.
void Generate(vh::Dialog& dialog) {
    if (!GenerationValid(dialog)) return;
    const TimeStepGeneration s = SettingsFromFields(dialog);
    float maxIncrement = 0;
    // The value is remembered only when it is in use, so generating without a maximum does not
    // wipe the number shown when the box is checked again.
    if (vh::IsDlgButtonChecked(&dialog, IDC_TS_USE_MAX)) maxIncrement = g_work.maxIncrement = s.maxIncrement;
    GenerateTimeStepRows(List(dialog), s, maxIncrement, Flags());
}

void ShowSelectedStep(vh::Dialog& dialog) {
    vh::Control& list = List(dialog);
    const std::vector<int> selected = list.SelectedRows();
    // No selection also enables the buttons, since the step number comes from the edit field and
    // not from the selected row.
    EnableStepButtons(dialog, selected.size() <= 1);
    if (selected.size() != 1) return;
    TimeStepRow row;
    // A row that cannot be read leaves the edit fields as they were.
    if (!ParseTimeStepRow(list.RowText(selected.front()), row)) return;
    vh::SetDlgItemInt(&dialog, IDC_TS_NUMBER, row.number);
    SetDlgItemFloat(&dialog, IDC_TS_INCREMENT, "%1.5g", row.increment);
    vh::Control* flag = vh::GetDlgItem(&dialog, IDC_TS_SAVE_FLAG);
    flag->SetCurSel(flag->FindStringExact(row.flag));
}

double StartingTime(vh::Dialog& dialog) {
    return GetDlgItemFloat(&dialog, IDC_TS_STARTING_TIME);
}

// Copy replaces the step of that number (or adds it after the last); Insert puts it before the step of
// that number. Either way the steps after it are renumbered and their times added up again.
void PlaceStep(vh::Dialog& dialog, bool insert) {
    if (!ValidateDialogField(&dialog, IDC_TS_NUMBER, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_TS_INCREMENT, IsValidReal, kAboveZero, kMsgNotRealAboveZero))
        return;
    vh::Control& list = List(dialog);
    const int number = vh::GetDlgItemInt(&dialog, IDC_TS_NUMBER);
    const vh::Control* flag = vh::GetDlgItem(&dialog, IDC_TS_SAVE_FLAG);
    // The elapsed time of 0 is only a placeholder; renumbering below works out the real one.
    TimeStepRow step{number, static_cast<float>(GetDlgItemFloat(&dialog, IDC_TS_INCREMENT)), 0,
                     flag->RowText(flag->CurSel())};
    // The row is looked up by its number, and a negative result means that no row has it.
    const int existing = FindListRowByNumber(&list, number);
    int row = -1;
    if (insert && existing >= 0) {
        // Inserting step 2 into steps 1, 2, 3 puts the new row at position 1. Renumbering from
        // there turns the old 2 and 3 into 3 and 4.
        row = list.InsertString(existing, FormatTimeStepRow(step));
    } else {
        // The old row goes first so that the number does not appear twice, and the sorted list
        // then puts the new one in its place. Inserting a number that is not in the list also
        // comes here. Number 9 added to three steps lands in the last row and is renumbered to 4.
        if (existing >= 0) list.DeleteString(existing);
        row = list.AddString(FormatTimeStepRow(step));
    }
    // Clears the selection in all rows first, because the list allows several to be selected and
    // only the placed step should remain so.
    list.SetSel(-1, false);
    list.SetSel(row, true);
    RenumberTimeStepRows(list, row, StartingTime(dialog));
    if (vh::Control* field = vh::GetDlgItem(&dialog, IDC_TS_NUMBER)) vh::SetFocus(field);
}

// Deleted rows leave the list only; the table changes on OK.
void DeleteSelectedSteps(vh::Dialog& dialog) {
    vh::Control& list = List(dialog);
    const std::vector<int> selected = list.SelectedRows();
    if (selected.empty()) return;
    list.SetRedraw(false);
    // Deleting from the back keeps the positions still to be deleted valid, which relies on
    // SelectedRows giving them in ascending order.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) list.DeleteString(*it);
    list.SetSel(-1, false);
    list.SetRedraw(true);
    // The rows above the first deleted one keep their numbers and times. If the deletion reached
    // the end of the list, that position is outside it and nothing is renumbered.
    RenumberTimeStepRows(list, *std::min_element(selected.begin(), selected.end()), StartingTime(dialog));
    EnableStepButtons(dialog, true);
}

bool StoreTimeSteps(vh::Dialog& dialog) {
    std::vector<TimeStepRecord> steps;
    try {
        // The new table is built aside, so running out of memory leaves both the table and the
        // settings as they were.
        steps = TimeStepsFromRows(List(dialog), g_timeSteps, Flags());
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    g_timeSteps.swap(steps);
    *g_work.settings = SettingsFromFields(dialog);
    g_modified = 1;
    return true;
}

}  // namespace

// Returns 1 for the commands it knows and 0 for everything else. A list notification other than a
// selection change counts as handled but does nothing.
vh::LRESULT TimeIncrementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitTimeIncrements(dialog, reinterpret_cast<TimeStepGeneration*>(lParam));
        return 0;  // the focus is set
    }
    if (message != WM_COMMAND) return 0;
    const unsigned code = vh::HIWORD(wParam);
    switch (vh::LOWORD(wParam)) {
        case IDC_TS_GENERATE:
            Generate(dialog);
            return 1;
        case IDC_TS_USE_MAX:
            ShowMaxIncrement(dialog, vh::IsDlgButtonChecked(&dialog, IDC_TS_USE_MAX) != 0);
            return 1;
        case IDC_TS_LIST:
            if (code == LBN_SELCHANGE) ShowSelectedStep(dialog);
            return 1;
        case IDC_TS_COPY:
            PlaceStep(dialog, false);
            return 1;
        case IDC_TS_INSERT:
            PlaceStep(dialog, true);
            return 1;
        case IDC_TS_DELETE:
            DeleteSelectedSteps(dialog);
            return 1;
        case IDOK:
            // The dialog stays open when storing fails, so the edited rows are not lost.
            if (StoreTimeSteps(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

// The call returns only after the dialog has ended, so the pointer to settings kept in g_work is
// used while the caller's object still exists.
int RunTimeIncrementsDialog(vh::Window* owner, TimeStepGeneration& settings) {
    return vh::DialogBoxParam(IDD_TIME_INCREMENTS, owner, TimeIncrementsDlgProc,
                              reinterpret_cast<vh::LPARAM>(&settings));
}

}  // namespace vh::definecore
