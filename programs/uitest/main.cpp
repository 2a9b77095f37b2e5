// A tiny program that exercises the interface layer end to end: a frame with its menu, tool bar and
// status bar, a dialog with checked fields, message boxes and the About dialog. Its headless runs are
// part of the interface tests.
#include <cstdio>
#include <string>

#include "framework/about/about_dialogs.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/qt/startup/program_startup.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"

using namespace vh::framework;

// Builds one frame window by hand and runs it until the message loop ends. Commands from the frame
// reach FrameProc, which opens the numbers dialog, the About dialog or the question before
// closing. The numbers dialog reads and writes g_numbers, the one state it shares with the frame,
// and its result tells the frame whether to show the new values. The string table and interface
// texts must be set before any window or text is asked for.
extern const vh::StringTable g_uitestStringTable;
extern const vh::UiResourceText g_uitestUiResources[];
extern const int g_uitestUiResourceCount;

namespace {

// The same number as kCountField, without a clash: this one arrives at FrameProc, the other is
// used only with the dialog.
constexpr int kNumbersCommand = 101;
constexpr int kExitCommand = 57665;
constexpr int kAboutCommand = 57664;
constexpr int kNumbersDialog = 100;
constexpr int kCountField = 101;
constexpr int kFactorField = 102;
constexpr int kMessageRealId = 1051;
constexpr int kMessagePositiveIntegerId = 1055;
constexpr int kQuestionQuitId = 4002;
constexpr int kTitleId = 2;

// The values the dialog shows when it is first opened: count 1 and factor 1.0.
struct Numbers {
    int count = 1;
    double factor = 1.0;
};
Numbers g_numbers;

// Returns 1 for a message it has handled and 0 for the rest. The values are copied into the fields
// on opening and copied back only by OK.
vh::LRESULT NumbersDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        vh::SetDlgItemInt(&dialog, kCountField, g_numbers.count);
        // Five significant digits are shown: 1.0 appears as 1, and 3.1415926 as 3.1416.
        SetDlgItemFloat(&dialog, kFactorField, "%1.5g", static_cast<float>(g_numbers.factor));
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            // The count is checked first, and the factor only if the count passes. Either failure
            // returns with the dialog still open and g_numbers unchanged, so a count of 0 never
            // gets stored, nor does the factor beside it.
            if (!ValidateDialogField(&dialog, kCountField, IsValidInteger, kAboveZero,
                                     kMessagePositiveIntegerId) ||
                !ValidateDialogField(&dialog, kFactorField, IsValidReal, kAnyValue, kMessageRealId)) {
                return 1;
            }
            g_numbers.count = vh::GetDlgItemInt(&dialog, kCountField);
            g_numbers.factor = GetDlgItemFloat(&dialog, kFactorField);
            vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, IDCANCEL);
            return 1;
        default:
            return 0;
    }
}

// Handles commands and closing itself and leaves other messages to DefWindowProc.
vh::LRESULT FrameProc(vh::Window& frame, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    const std::string title = vh::LoadResString(kTitleId);
    switch (message) {
        case WM_COMMAND:
            // The command id is the low word: a wParam of 0x00010065 gives 0x0065, which is 101,
            // the numbers command.
            switch (vh::LOWORD(wParam)) {
                case kNumbersCommand:
                    // Cancel ends the dialog with IDCANCEL, so neither the status pane nor the
                    // message box appears.
                    if (vh::DialogBoxParam(kNumbersDialog, &frame, NumbersDlgProc) == IDOK) {
                        vh::SetStatusPaneText(&frame, 1, vh::Format("%d", g_numbers.count));
                        vh::ShowMessageBox(&frame,
                                           vh::Format("Count: %d\nFactor: %s", g_numbers.count,
                                                      vh::Format("%1.5g", g_numbers.factor).c_str()),
                                           title, MB_OK | MB_ICONASTERISK);
                    }
                    return 0;
                case kAboutCommand:
                    vh::DialogBoxParam(kAboutDialogId, &frame, AboutDlgProc);
                    return 0;
                case kExitCommand:
                    // Goes through WM_CLOSE rather than destroying the frame here, so that Exit
                    // asks the same question as closing the window.
                    vh::SendMessage(&frame, WM_CLOSE);
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            // Only Yes destroys the frame; with another answer the message counts as handled and
            // the window stays.
            if (vh::ShowMessageBox(&frame, vh::LoadResString(kQuestionQuitId), title,
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
                vh::DestroyWindow(&frame);
            }
            return 0;
        default:
            return vh::DefWindowProc(frame, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(argc, argv, {"uitest", "Interface Test: drives the interface layer end to end."},
                            exitCode))
        return exitCode;
    vh::SetActiveStringTable(&g_uitestStringTable);
    std::string error;
    // A failure is reported on stderr with exit code 1, before the interface is started, so there
    // is nothing to shut down.
    if (!vh::SetUiResourceTexts(g_uitestUiResources, g_uitestUiResourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    vh::StartUi();
    vh::Window* frame = vh::CreateWindow(0, nullptr, FrameProc, vh::Rect{100, 100, 500, 400});
    // Registered before the title is set below, because the title hook looks the frame up through
    // MainWindow().
    vh::SetMainWindow(frame);
    // The shared title code sets the main window's title through this.
    SetWindowTitleHook([](const std::string& title) {
        // Without a main window the title is dropped silently.
        if (vh::Window* main = vh::MainWindow()) main->SetText(title);
    });
    // Must follow the hook's installation, through which the text reaches the frame.
    SetMainWindowTitle(vh::LoadResString(kTitleId));
    SetMessageOwner(frame);
    vh::SetWindowMenu(frame, 2);
    vh::SetWindowAccelerators(frame, 2);
    vh::AddWindowToolBar(frame, 603);
    vh::SetWindowStatusBar(frame, 59393);
    // Blocks until the loop ends; its code is kept so that the interface can be shut down before
    // main returns it.
    const int code = vh::ActiveBackend().RunMessageLoop();
    vh::ShutdownUi();
    return code;
}
