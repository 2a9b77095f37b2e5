/*
 * Runs the dialog that picks the time step a run starts from and the dialog that picks the files
 * for its initial conditions. Both make sure on opening that the time table is in memory and read
 * it when it is not. The start step dialog hands a changed choice to SetStartStep on OK. The other
 * dialog edits g_copies, and only OK moves the names into g_seepageRun, recomputes the initial
 * condition kind and refreshes the panel, so Cancel leaves the stored file names as they were.
 */
#include <cmath>
#include <cstdlib>

#include "framework/core/file_helpers.h"
#include "framework/core/messages.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/control.h"
#include "programs/wendal2/solver_app.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/engine/time_table_reader.h"
#include "seepage/solve/shell/command_states.h"
#include "seepage/solve/shell/convergence_graph.h"
#include "seepage/solve/shell/initial_files.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::framework;
using namespace vh::seepage;

namespace wendal2 {
namespace {

constexpr int kStepList = 202;
constexpr int kStrYes = 4028;
constexpr int kStrNo = 4029;
constexpr int kMsgDefaultFilesMissing = 4026;

constexpr int kHeadText = 610, kPwpText = 611, kKFromText = 612;
constexpr int kTypeBox = 1103, kOpenButton = 658, kClearButton = 620, kClearAllButton = 621;
constexpr int kStrHead = 900, kStrStrovaPwp = 901;
constexpr int kStrHeadFilter = 1040, kStrPwpFilter = 1041, kStrOpenInitialTitle = 1078,
              kStrUseSumVolume = 1230;

// Both the count and the records must be there, because the step list is bounded by both and would
// stay empty without either.
bool TimeTableLoaded() {
    return g_solverProblem.timeStepCount > 0 && !g_solverProblem.timeSteps.empty();
}

// The Initial Conditions dialog works on copies and writes them back on OK.
struct InitialFileCopies {
    std::string head, kFrom, pwp;
};
// Kept outside the dialog procedure, which is called anew for each message. WM_INITDIALOG refills
// it, so edits dropped by an earlier Cancel do not come back.
InitialFileCopies g_copies;

// The texts do not follow g_copies by themselves, so call this after changing it.
void ShowInitialFileNames(vh::Dialog& dialog) {
    vh::SetDlgItemText(&dialog, kHeadText, GetFileTitleOrNone(g_copies.head));
    vh::SetDlgItemText(&dialog, kKFromText, GetFileTitleOrNone(g_copies.kFrom));
    vh::SetDlgItemText(&dialog, kPwpText, GetFileTitleOrNone(g_copies.pwp));
}

// The open dialog stays until a file it accepts is chosen or it is cancelled.
std::string AskInitialFile(vh::Dialog& dialog, bool head) {
    const char letter = head ? 'h' : 'u';
    vh::FileDialogRequest request;
    request.owner = &dialog;
    request.title = vh::LoadResString(kStrOpenInitialTitle);
    // The filter parts come in pairs of label and pattern. With five parts the loop takes (0,1)
    // and (2,3) and drops the last. Writing the test as i + 1 < size also keeps an empty list from
    // wrapping below zero.
    std::vector<std::string> parts;
    if (LoadFileFilter(&dialog, head ? kStrHeadFilter : kStrPwpFilter, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    request.fileMustExist = true;
    request.helpId = GetSolverDialogHelpContext(21102);
    if (head) {
        // The extra check box belongs to head files alone and starts ticked; the user's answer is
        // stored once a file is accepted.
        request.extraCheckText = vh::LoadResString(kStrUseSumVolume);
        request.extraCheck = 1;
    }
    for (;;) {
        if (!vh::RunFileDialog(request)) return {};
        // A head file name is parsed together with the current start step; for the other type -1
        // takes the place of the step.
        const int parsed = ParseInitialConditionsFileName(request.fileName, g_solverProblem.dataFilePath,
                                                          letter, head ? g_seepageRun.startStep : -1);
        const int refusal = InitialFileRefusalMessage(parsed);
        if (refusal == 0) {
            // Stored as soon as the file is accepted, not when the Initial Conditions dialog is
            // closed with OK.
            if (head) g_seepageRun.useSumVolume = request.extraCheck;
            return request.fileName;
        }
        ShowSolverMessage(refusal);
    }
}

// After this returns with a chosen file, kFrom and pwp are not both set: a head file that brings
// its material file clears pwp, and the other two cases clear kFrom. A cancelled choice changes
// nothing.
void OpenInitialFile(vh::Dialog& dialog) {
    // Entry 0 of the type box is head and entry 1 is pore pressure. Testing for "not 1" makes head
    // the choice when nothing is selected as well.
    const bool head = vh::GetDlgItem(&dialog, kTypeBox)->CurSel() != 1;
    const std::string chosen = AskInitialFile(dialog, head);
    if (chosen.empty()) return;
    if (head) {
        // The material file's name is derived from the head file's name. It is kept only if that
        // file exists; otherwise kFrom is emptied and an earlier pwp file stays.
        g_copies.kFrom = MaterialFileOfHeadFile(chosen, g_solverProblem.dataFilePath);
        if (!g_copies.kFrom.empty() && FileExists(g_copies.kFrom.c_str()))
            g_copies.pwp.clear();
        else
            g_copies.kFrom.clear();
        g_copies.head = chosen;
    } else {
        g_copies.kFrom.clear();
        g_copies.pwp = chosen;
    }
    ShowInitialFileNames(dialog);
}

}  // namespace

// Returns 1 for messages it handled and 0 for the rest. The dialog result is 1 after OK, even if
// the step did not change, and 0 after Cancel.
vh::LRESULT StartTimeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!TimeTableLoaded() && !ReadAnalysisAndTimeTable()) return 1;
        vh::Control* list = vh::GetDlgItem(&dialog, kStepList);
        // Steps count from 1 while the records count from 0, so step i is timeSteps[i - 1] and
        // list row i - 1. The second bound protects the index when the count is larger than the
        // table.
        for (int i = 1;
             i <= g_solverProblem.timeStepCount && i <= static_cast<int>(g_solverProblem.timeSteps.size());
             ++i) {
            const TimeStepRecord& step = g_solverProblem.timeSteps[i - 1];
            std::string path;
            // The last column tells whether a head result of that step is on disk. The extension
            // has at least two digits: step 7 looks for ".h07", step 12 for ".h12".
            const bool saved =
                CheckResultFileExists(g_solverProblem.dataFilePath, vh::Format(".h%02d", i), path);
            list->AddString(vh::Format("%2d %20.4E %20.4E      %s", i, static_cast<double>(step.increment),
                                       static_cast<double>(step.elapsedTime),
                                       vh::LoadResString(saved ? kStrYes : kStrNo).c_str()));
        }
        list->SetCurSel(g_seepageRun.startStep - 1);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (vh::LOWORD(wParam) == IDOK) {
        const int chosen = vh::GetDlgItem(&dialog, kStepList)->CurSel() + 1;
        // Adding 1 turns the row into a step number, so a negative row gives less than 1 and is
        // ignored. Choosing the current step again also skips SetStartStep and its side effects.
        if (chosen >= 1 && chosen != g_seepageRun.startStep) {
            // Zero from SetStartStep leads to the warning that default files are missing, yet the
            // panel is still refreshed and the dialog still closes.
            if (SetStartStep(chosen) == 0)
                ShowComposedMessage(&dialog, kMsgDefaultFilesMissing, 0, 0, 0, 0, MB_ICONEXCLAMATION);
            RefreshPanelTexts();
        }
        vh::EndDialog(&dialog, 1);
        return 1;
    }
    if (vh::LOWORD(wParam) == IDCANCEL) {
        vh::EndDialog(&dialog, 0);
        return 1;
    }
    return 0;
}

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        // Without a time table the dialog closes before g_copies or the controls are filled.
        if (!TimeTableLoaded() && !ReadAnalysisAndTimeTable()) {
            vh::EndDialog(&dialog, 0);
            return 1;
        }
        g_copies = InitialFileCopies{g_seepageRun.initialHeadFile, g_seepageRun.initialKFromFile,
                                     g_seepageRun.initialPwpFile};
        ShowInitialFileNames(dialog);
        vh::Control* type = vh::GetDlgItem(&dialog, kTypeBox);
        type->AddString(vh::LoadResString(kStrHead));
        // A consolidation problem is offered head alone, so row 1 does not exist there and the
        // tests for row 1 fall to the head branch.
        if (g_solverProblem.analysisType != kConsolidation) type->AddString(vh::LoadResString(kStrStrovaPwp));
        // The remembered row may be missing now, for instance row 1 after a change to a
        // consolidation problem; the first row is taken then.
        if (!type->SetCurSel(g_solverShell.initialTypeSelection)) type->SetCurSel(0);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case kOpenButton:
            OpenInitialFile(dialog);
            return 1;
        case kClearButton:
            // The material file came with the head file, so the two are cleared together.
            if (vh::GetDlgItem(&dialog, kTypeBox)->CurSel() == 1) {
                g_copies.pwp.clear();
            } else {
                g_copies.head.clear();
                g_copies.kFrom.clear();
            }
            g_solverShell.defaultInitialFilesInUse = 0;
            ShowInitialFileNames(dialog);
            return 1;
        case kClearAllButton:
            g_copies = InitialFileCopies{};
            g_solverShell.defaultInitialFilesInUse = 0;
            ShowInitialFileNames(dialog);
            return 1;
        case IDOK:
            // Compare before the assignments below. Once the copies are written back, both sides
            // would be equal and the flag would always become 1. The pwp name plays no part in it.
            g_solverShell.defaultInitialFilesInUse = g_copies.head == g_seepageRun.initialHeadFile &&
                                                     g_copies.kFrom == g_seepageRun.initialKFromFile;
            g_solverShell.initialTypeSelection = vh::GetDlgItem(&dialog, kTypeBox)->CurSel();
            g_seepageRun.initialHeadFile = g_copies.head;
            g_seepageRun.initialKFromFile = g_copies.kFrom;
            g_seepageRun.initialPwpFile = g_copies.pwp;
            // Needs the three names just stored, and must run before the panel texts are
            // refreshed.
            ComputeInitialConditionKind();
            RefreshPanelTexts();
            vh::EndDialog(&dialog, 0);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace wendal2
