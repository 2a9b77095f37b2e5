#include "definecore/verify/verify_sort_dialog.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/problem_fingerprint.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/document/problem_hold.h"
#include "framework/product/product_traits.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"

namespace vh::definecore {

namespace {

constexpr int kHorizontally = 400;
constexpr int kVertically = 401;

// What a resize keeps: the log's margins, and the distances of the bottom row from the lower edge
// (the buttons also from the right edge).
struct VerifySortLayout {
    vh::Size client;
    vh::Rect log, label, combo, start, stop, done;
};

struct VerifySortDialogState {
    vh::Dialog* dialog = nullptr;
    ProblemVerifier verifier = nullptr;
    std::unique_ptr<VerifyRun> run;
    std::uint64_t fingerprint = 0;  // of the problem as the run found it
    bool closeWhenEnded = false;
    bool destroying = false;
    bool laidOut = false;
    VerifySortLayout layout;
};

VerifySortDialogState g_state;

vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

void MoveItem(vh::Dialog& dialog, int id, const vh::Rect& r) {
    if (vh::Control* c = dialog.Item(id)) c->Move(r);
}

vh::Rect Shifted(const vh::Rect& r, int dx, int dy) {
    return vh::Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

void LayOut(vh::Dialog& dialog, vh::Size client) {
    const VerifySortLayout& l = g_state.layout;
    // Never smaller than the template: the user cannot make it so, and nothing may overlap.
    const int dx = std::max(0, client.cx - l.client.cx), dy = std::max(0, client.cy - l.client.cy);
    MoveItem(dialog, IDC_VERIFY_SORT_LABEL, Shifted(l.label, 0, dy));
    MoveItem(dialog, IDC_VERIFY_SORT_DIRECTION, Shifted(l.combo, 0, dy));
    MoveItem(dialog, IDC_VERIFY_START, Shifted(l.start, dx, dy));
    MoveItem(dialog, IDC_VERIFY_STOP, Shifted(l.stop, dx, dy));
    MoveItem(dialog, IDC_VERIFY_DONE, Shifted(l.done, dx, dy));
    MoveItem(dialog, IDC_VERIFY_LOG, vh::Rect{l.log.left, l.log.top, l.log.right + dx, l.log.bottom + dy});
}

// The template puts the buttons after the combo box; they stand at the right edge, under the log's.
void NoteLayout(vh::Dialog& dialog) {
    VerifySortLayout& l = g_state.layout;
    const vh::Rect client = dialog.ClientRect();
    l.client = vh::Size{client.Width(), client.Height()};
    l.log = ItemRect(dialog, IDC_VERIFY_LOG);
    l.label = ItemRect(dialog, IDC_VERIFY_SORT_LABEL);
    l.combo = ItemRect(dialog, IDC_VERIFY_SORT_DIRECTION);
    const int shift = l.log.right - ItemRect(dialog, IDC_VERIFY_DONE).right;
    l.start = Shifted(ItemRect(dialog, IDC_VERIFY_START), shift, 0);
    l.stop = Shifted(ItemRect(dialog, IDC_VERIFY_STOP), shift, 0);
    l.done = Shifted(ItemRect(dialog, IDC_VERIFY_DONE), shift, 0);
}

void InitDialog(vh::Dialog& dialog) {
    g_state.dialog = &dialog;
    NoteLayout(dialog);
    LayOut(dialog, g_state.layout.client);
    g_state.laidOut = true;
    dialog.AllowResize(g_state.layout.client);
    vh::framework::CentreDialogOverView(&dialog);
    if (vh::Control* combo = dialog.Item(IDC_VERIFY_SORT_DIRECTION)) {
        combo->AddString(vh::LoadResString(kVertically));
        combo->AddString(vh::LoadResString(kHorizontally));
        combo->SetCurSel(vh::definecore::ActiveDefineTraits().SortDirection() == 0 ? 0 : 1);
    }
    vh::EnableDlgItem(&dialog, IDC_VERIFY_STOP, false);
    vh::SetFocus(dialog.Item(IDC_VERIFY_START));
}

void EnableForRun(vh::Dialog& dialog, bool running) {
    vh::EnableDlgItem(&dialog, IDC_VERIFY_START, !running);
    vh::EnableDlgItem(&dialog, IDC_VERIFY_SORT_DIRECTION, !running);
    vh::EnableDlgItem(&dialog, IDC_VERIFY_DONE, !running);
    vh::EnableDlgItem(&dialog, IDC_VERIFY_STOP, running);
    vh::SetFocus(dialog.Item(running ? IDC_VERIFY_STOP : IDC_VERIFY_DONE));
}

// The lines the run logged, added at the end of the list, the last one brought into view.
void AddWaitingLines(vh::Dialog& dialog) {
    vh::Control* list = dialog.Item(IDC_VERIFY_LOG);
    if (!g_state.run || !list) return;
    const std::vector<std::string> lines = g_state.run->TakeLines();
    if (lines.empty()) return;
    list->SetRedraw(false);
    for (const std::string& line : lines) list->AddString(line);
    list->SetTopIndex(list->Count() - 1);
    list->SetRedraw(true);
}

void StartRun(vh::Dialog& dialog) {
    if (g_state.run) return;
    if (vh::Control* list = dialog.Item(IDC_VERIFY_LOG)) list->ResetContent();
    g_state.fingerprint = ProblemFingerprint();
    const vh::Control* combo = dialog.Item(IDC_VERIFY_SORT_DIRECTION);
    const int direction = combo && combo->CurSel() == 1 ? 1 : 0;
    vh::definecore::ActiveDefineTraits().SetSortDirection(direction);
    EnableForRun(dialog, true);
    if (g_viewWindow) vh::SetWindowCursor(g_viewWindow, IDC_WAIT);
    HoldProblemForWorker(true);
    vh::SignalRunStarted();
    g_state.run = std::make_unique<VerifyRun>(dialog, direction == 0, g_state.verifier);
}

// The interface takes the tables back from the ended run; whether its verification ran.
bool TakeBackProblem() {
    g_state.run->Join();
    const bool verified = g_state.run->Verified();
    g_state.run.reset();
    HoldProblemForWorker(false);
    if (ProblemFingerprint() != g_state.fingerprint) g_modified = 1;
    if (g_viewWindow) vh::SetWindowCursor(g_viewWindow, g_viewCursor);
    RepaintDrawing();
    vh::SignalRunEnded();
    return verified;
}

void FinishRun(vh::Dialog& dialog) {
    if (!g_state.run) return;
    g_state.run->Join();
    AddWaitingLines(dialog);
    const bool verified = TakeBackProblem();
    EnableForRun(dialog, false);
    if (verified) vh::MessageBeep();
    if (g_state.closeWhenEnded) vh::EndDialog(&dialog, IDCANCEL);
}

// Closing the dialog while the run goes on stops the run; the dialog ends once it has.
void Close(vh::Dialog& dialog, int result) {
    if (g_state.run) {
        g_state.closeWhenEnded = true;
        g_state.run->RequestStop();
        return;
    }
    vh::EndDialog(&dialog, result);
}

// The dialog goes while the run still works (the program is closing): the run is stopped and waited
// for, serving what it may ask of the interface meanwhile.
void AbandonRun() {
    if (!g_state.run) return;
    g_state.run->RequestStop();
    while (!g_state.run->HasEnded()) {
        if (!vh::PumpOneMessage())
            vh::WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    }
    TakeBackProblem();
}

vh::LRESULT OnCommand(vh::Dialog& dialog, int id) {
    switch (id) {
        case IDC_VERIFY_START:
            // Enter while Done has the focus is Done.
            if (vh::GetFocus() == dialog.Item(IDC_VERIFY_DONE)) {
                Close(dialog, IDOK);
            } else {
                StartRun(dialog);
            }
            return 1;
        case IDC_VERIFY_STOP:
            if (g_state.run) g_state.run->RequestStop();
            return 1;
        case IDC_VERIFY_DONE:
            Close(dialog, IDOK);
            return 1;
        case IDCANCEL:
            Close(dialog, IDCANCEL);
            return 1;
        case kCmdVerifyLogLines:
            if (!g_state.destroying) AddWaitingLines(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RunVerifySortDialog(vh::Window* owner, ProblemVerifier verifier) {
    VerifySortRequest request{verifier};
    return vh::DialogBoxParam(IDD_VERIFY_SORT, owner, VerifySortDlgProc,
                              reinterpret_cast<vh::LPARAM>(&request));
}

vh::LRESULT VerifySortDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            g_state = VerifySortDialogState{};
            if (const auto* request = reinterpret_cast<const VerifySortRequest*>(lParam))
                g_state.verifier = request->verifier;
            InitDialog(dialog);
            return 0;
        case WM_SIZE:
            if (g_state.laidOut) LayOut(dialog, vh::Size{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
            return 1;
        case WM_COMMAND:
            return OnCommand(dialog, static_cast<int>(vh::LOWORD(wParam)));
        case kVerifyRunEnded:
            if (!g_state.destroying) FinishRun(dialog);
            return 1;
        case WM_DESTROY:
            // What the wait below dispatches no longer reaches the controls.
            g_state.destroying = true;
            AbandonRun();
            g_state = VerifySortDialogState{};
            return 0;
        default:
            return 0;
    }
}

}  // namespace vh::definecore
