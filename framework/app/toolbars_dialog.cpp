/*
 * Puts the visibility of the frame's bars, the tool tips and the analysis pane into the dialog's
 * controls and carries changes back at once. Fill copies the state of the frame and g_frameOptions
 * to the controls when the dialog starts. From then on a click or a new list selection runs Apply,
 * which reads the controls back as a whole instead of finding out which one changed. Nothing is
 * held back until closing, so OK and Cancel do the same.
 */
#include "framework/app/toolbars_dialog.h"

#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/program_start.h"
#include "platform/ui/commands.h"

namespace vh::framework {

namespace {

// Without a frame window the shared empty vector is returned, so callers can loop over the result
// with no check of their own.
const std::vector<const vh::ToolBarResource*>& Bars() {
    static const std::vector<const vh::ToolBarResource*> none;
    const vh::FrameBars* bars = g_frameWindow ? vh::WindowBars(g_frameWindow) : nullptr;
    return bars ? bars->toolBars : none;
}

// The analysis information has nowhere to go without the status bar.
void EnableAnalysisBoxWithStatusBar(vh::Dialog& dialog) {
    vh::EnableDlgItem(&dialog, kToolbarsAnalysisPane,
                      vh::IsDlgButtonChecked(&dialog, kToolbarsStatusBar) != 0);
}

void Fill(vh::Dialog& dialog) {
    vh::Control* list = dialog.Item(kToolbarsList);
    if (!list) return;
    list->ResetContent();
    for (const vh::ToolBarResource* bar : Bars()) {
        int row = list->AddString(bar->caption);
        // The row carries the bar's id, which is how Apply gets from a row back to its bar without
        // comparing captions or counting rows.
        list->SetItemData(row, bar->id);
        list->SetSel(row, vh::IsToolBarVisible(g_frameWindow, bar->id));
    }
    vh::CheckDlgButton(&dialog, kToolbarsToolTips, g_frameOptions.toolTips ? 1 : 0);
    vh::CheckDlgButton(&dialog, kToolbarsAnalysisPane, g_frameOptions.analysisPane ? 1 : 0);
    const vh::FrameBars* bars = g_frameWindow ? vh::WindowBars(g_frameWindow) : nullptr;
    if (bars && bars->statusBar) {
        vh::CheckDlgButton(&dialog, kToolbarsStatusBar, vh::IsStatusBarVisible(g_frameWindow) ? 1 : 0);
    } else {
        // Apply takes a hidden box as the sign that there is no status bar to switch.
        vh::ShowDlgItem(&dialog, kToolbarsStatusBar, false);
    }
    EnableAnalysisBoxWithStatusBar(dialog);
}

void Apply(vh::Dialog& dialog) {
    // Read even while the box is disabled, so turning the status bar off does not lose the choice
    // made for the pane.
    g_frameOptions.analysisPane = vh::IsDlgButtonChecked(&dialog, kToolbarsAnalysisPane) != 0;
    g_frameOptions.toolTips = vh::IsDlgButtonChecked(&dialog, kToolbarsToolTips) != 0;
    if (g_frameWindow) vh::ShowToolTips(g_frameWindow, g_frameOptions.toolTips);
    if (const vh::Control* box = dialog.Item(kToolbarsStatusBar); g_frameWindow && box && box->IsVisible())
        vh::ShowStatusBar(g_frameWindow, vh::IsDlgButtonChecked(&dialog, kToolbarsStatusBar) != 0);
    RunIdleUpdates();
    if (vh::Control* list = dialog.Item(kToolbarsList)) {
        for (int row = 0; row < list->Count(); ++row) {
            vh::ShowToolBar(g_frameWindow, static_cast<int>(list->ItemData(row)), list->IsSelected(row));
        }
    }
    if (g_frameWindow) vh::UpdateCommandStates(g_frameWindow);
    EnableAnalysisBoxWithStatusBar(dialog);
}

}  // namespace

vh::LRESULT ToolbarsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        Fill(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case kToolbarsToolTips:
        case kToolbarsAnalysisPane:
        case kToolbarsStatusBar:
            if (code == BN_CLICKED) Apply(dialog);
            return 1;
        case kToolbarsList:
            if (code == LBN_SELCHANGE) Apply(dialog);
            return 1;
        case IDOK:
        case IDCANCEL:
            // Cancel has nothing to take back, so both buttons end with the same result.
            vh::EndDialog(&dialog, IDOK);
            return 1;
        default:
            return 0;
    }
}

void RunToolbarsDialog() {
    vh::DialogBoxParam(kToolbarsDialog, g_frameWindow, ToolbarsDlgProc);
}

}  // namespace vh::framework
