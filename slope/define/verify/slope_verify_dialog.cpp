/*
 * Runs the slope verification from a modal dialog on the interface thread and lists its lines as
 * they are written. The message handler and the run share one state object: WM_INITDIALOG records
 * the layout that later resizes start from, and commands start, stop or close. AddLine serves
 * waiting events after a line, so OnCommand can be entered again while Run is still on the stack.
 * The state's run pointer marks that time and turns a nested close into a request to stop.
 */
#include "slope/define/verify/slope_verify_dialog.h"

#include <algorithm>
#include <memory>

#include "definecore/verifycore/verify_log.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

constexpr int kVerifyingData = 1300;
constexpr int kButtons[] = {IDC_SLOPE_VERIFY_START, IDC_SLOPE_VERIFY_STOP, IDOK};

// One dialog's state: the layout a resize keeps and the run going on.
struct VerifyDialogState {
    explicit VerifyDialogState(SlopeProblem& p) : problem(p) {}

    SlopeProblem& problem;
    // Client size when the layout was noted; LayOut measures growth from it, not from the previous
    // size, so repeated resizes add up no error.
    vh::Size client;
    vh::Rect log;
    vh::Rect buttons[std::size(kButtons)];
    bool laidOut = false;
    // Points at the log that is a local of Run, so it must be null again before Run returns.
    vh::definecore::VerifyLog* run = nullptr;
    bool closeWhenEnded = false;
};

vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

void NoteLayout(vh::Dialog& dialog, VerifyDialogState& s) {
    const vh::Rect client = dialog.ClientRect();
    s.client = vh::Size{client.Width(), client.Height()};
    s.log = ItemRect(dialog, IDC_SLOPE_VERIFY_LOG);
    // The buttons stand at the right, under the log's right edge.
    const int shift = s.log.right - ItemRect(dialog, IDOK).right;
    // With the log's right edge at 400 and that of IDOK at 390, shift is 10 and the three buttons
    // move right together, keeping their spacing.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const vh::Rect r = ItemRect(dialog, kButtons[i]);
        s.buttons[i] = vh::Rect{r.left + shift, r.top, r.right + shift, r.bottom};
    }
    s.laidOut = true;
}

// The buttons keep their distance to the lower-right corner; the log takes the rest.
void LayOut(vh::Dialog& dialog, const VerifyDialogState& s, vh::Size client) {
    // Growth is clamped at 0: noted at 300 by 200, a client of 350 by 180 gives dx 50 and dy 0, so
    // nothing shrinks below the noted layout.
    const int dx = std::max(0, client.cx - s.client.cx), dy = std::max(0, client.cy - s.client.cy);
    if (vh::Control* log = dialog.Item(IDC_SLOPE_VERIFY_LOG))
        log->Move(vh::Rect{s.log.left, s.log.top, s.log.right + dx, s.log.bottom + dy});
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const vh::Rect& r = s.buttons[i];
        if (vh::Control* c = dialog.Item(kButtons[i]))
            c->Move(vh::Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    }
}

void EnableForRun(vh::Dialog& dialog, bool running) {
    vh::EnableDlgItem(&dialog, IDC_SLOPE_VERIFY_START, !running);
    vh::EnableDlgItem(&dialog, IDOK, !running);
    vh::EnableDlgItem(&dialog, IDC_SLOPE_VERIFY_STOP, running);
    // The focus goes to a button that was just enabled. After a run that is IDOK, which the start
    // command checks for to tell Enter from a wish to run again.
    vh::SetFocus(dialog.Item(running ? IDC_SLOPE_VERIFY_STOP : IDOK));
}

// Each line goes to the end of the log, brought into view, and then whatever waits (painting, a click
// on Stop) is served, so a stop is seen at the next step or report.
void AddLine(vh::Dialog& dialog, const std::string& line) {
    if (vh::Control* list = dialog.Item(IDC_SLOPE_VERIFY_LOG)) {
        list->AddString(line);
        list->SetTopIndex(list->Count() - 1);
    }
    vh::ActiveBackend().ProcessEvents();
}

void Run(vh::Dialog& dialog, VerifyDialogState& s) {
    // A start command served from within a run's own event processing ends here, so two runs never
    // work on one problem through this state.
    if (s.run) return;
    if (vh::Control* list = dialog.Item(IDC_SLOPE_VERIFY_LOG)) list->ResetContent();
    EnableForRun(dialog, true);
    vh::Window* view = vh::framework::g_viewWindow;
    if (view) vh::SetWindowCursor(view, IDC_WAIT);
    vh::definecore::VerifyLog log([&dialog](const std::string& line) { AddLine(dialog, line); }, &dialog);
    // Set before the first caption is logged, because that line already serves events and a stop
    // or close must find the run.
    s.run = &log;
    bool completed = false;
    if (log.StepCaption(kVerifyingData)) completed = VerifySlopeProblem(s.problem, log);
    // Cleared before the log goes out of scope; from here on Close ends the dialog directly.
    s.run = nullptr;
    if (view) vh::SetWindowCursor(view, vh::framework::g_viewCursor);
    vh::framework::RepaintView();
    EnableForRun(dialog, false);
    if (completed) vh::MessageBeep();
    // A close asked for during the run was put off, since the run was still using the dialog. It
    // is carried out last and gives IDCANCEL, whichever button asked.
    if (s.closeWhenEnded) vh::EndDialog(&dialog, IDCANCEL);
}

// Closing while the run goes on asks it to stop; the dialog ends once the run has.
void Close(vh::Dialog& dialog, VerifyDialogState& s, int result) {
    if (s.run) {
        s.closeWhenEnded = true;
        s.run->RequestStop();
        return;
    }
    vh::EndDialog(&dialog, result);
}

vh::LRESULT OnCommand(vh::Dialog& dialog, VerifyDialogState& s, int id) {
    switch (id) {
        case IDC_SLOPE_VERIFY_START:
            // Enter while Done has the focus is Done.
            if (vh::GetFocus() == dialog.Item(IDOK))
                Close(dialog, s, IDOK);
            else
                Run(dialog, s);
            return 1;
        case IDC_SLOPE_VERIFY_STOP:
            if (s.run) {
                s.run->RequestStop();
                vh::MessageBeep();
            }
            return 1;
        case IDOK:
        case IDCANCEL:
            Close(dialog, s, id);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RunSlopeVerifyDialog(vh::Window* owner, SlopeProblem& problem) {
    // The state keeps a reference to the problem, so the problem must outlive the dialog; the
    // modal call sees to that.
    auto state = std::make_shared<VerifyDialogState>(problem);
    return vh::DialogBoxParam(
        IDD_SLOPE_VERIFY, owner,
        [state](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) -> vh::LRESULT {
            VerifyDialogState& s = *state;
            switch (message) {
                case WM_INITDIALOG:
                    NoteLayout(dialog, s);
                    // At the noted size dx and dy are 0, so this first pass just applies the shift
                    // that lines the buttons up with the log.
                    LayOut(dialog, s, s.client);
                    dialog.AllowResize(s.client);
                    vh::framework::CentreDialogOverView(&dialog);
                    vh::EnableDlgItem(&dialog, IDC_SLOPE_VERIFY_STOP, false);
                    vh::SetFocus(dialog.Item(IDC_SLOPE_VERIFY_START));
                    return 0;
                case WM_SIZE:
                    // Sizes that arrive before NoteLayout has run would be laid out from empty
                    // rectangles, so they are passed over.
                    if (s.laidOut)
                        LayOut(dialog, s, vh::Size{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
                    return 1;
                case WM_COMMAND:
                    return OnCommand(dialog, s, static_cast<int>(vh::LOWORD(wParam)));
                default:
                    return 0;
            }
        });
}

}  // namespace vh::slope
