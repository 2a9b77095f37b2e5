#pragma once
// The Time Increments dialog: the saved steps of the data file whose result files exist and still match
// its time sequence, moved by the engineer to the list of steps to view. Its OK resets the problem and
// fills the step table from which the open sequence loads the chosen steps.
#include "platform/ui/dialog.h"

namespace vh::contourcore {

constexpr int IDD_TIME_INCREMENTS = 2038;
constexpr int IDC_AVAILABLE_CAPTION = 604;
constexpr int IDC_CHOSEN_CAPTION = 605;
constexpr int IDC_AVAILABLE_LIST = 606;
constexpr int IDC_CHOSEN_LIST = 607;
constexpr int IDC_ADD = 608;
constexpr int IDC_REMOVE = 609;
constexpr int IDC_ADD_ALL = 610;
constexpr int IDC_REMOVE_ALL = 611;
// A product that shows its steps relative to a reference step has this combo in its dialog: "(none)",
// then every step offered. Without it no reference is chosen.
constexpr int IDC_REFERENCE_COMBO = 614;
// Only where the product offers kinds of step files: the value to contour across several steps and the
// kinds' radio buttons, one after the other from the first.
constexpr int IDC_VALUE_GROUP = 615;
constexpr int IDC_VALUE_LABEL = 616;
constexpr int IDC_VALUE_EDIT = 617;
constexpr int IDC_FIRST_KIND = 618;

constexpr int kIncrementsAvailableString = 1140;  // "Increments available:"
constexpr int kIncrementsToViewString = 1141;     // "Increments to view:"

struct TimeIncrementsRequest {
    int availableCaptionId = kIncrementsAvailableString;
    int chosenCaptionId = kIncrementsToViewString;
    // From View / Time Increments: the steps now shown start in the list of steps to view.
    bool fromViewMenu = false;
};

// Runs the dialog over the data file g_dataFilePath. 1 when steps were chosen: the problem has been
// reset, keeps its data-file path, watch flag and the analysis read from the data file, and its step
// table holds the chosen steps in step order, its reference step the one chosen in the reference combo
// (none without the combo); a reference after the first step chosen is refused with its message. 0 when
// cancelled or when there is no step to show (a message has said why); the problem is then unchanged. A
// single step that can be shown is chosen without showing the dialog (the problem's singleStepChosenByItself
// is then set), unless another kind of step files offers steps too.
int RunTimeIncrementsDialog(vh::Window* owner, const TimeIncrementsRequest& request);

// The reference combo's rows: "    (none)" first, then an available entry's step and time apart by seven
// blanks, the initial state as in the lists.
std::string ReferenceNoneRow(int noneString);
std::string ReferenceRow(const std::string& entry);
// The step a reference row names: kNoReferenceStep for "(none)" (or a negative number), kStepInitialState
// for "(init)", else its number.
int ReferenceStepOfRow(const std::string& row);

vh::LRESULT TimeIncrementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::contourcore
