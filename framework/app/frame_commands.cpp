/*
 * Decides for the frame whether a command is enabled or checked and what it does when chosen. Both
 * questions go to the active product's traits first and fall back on the shared commands:
 * FrameCommandState uses GetSharedCommandState, RouteFrameCommand uses RouteSharedCommand. Mode
 * commands work on the shared g_currentMode, either switching a tool on and off or entering a
 * transient mode. Opening the command line's data file is a command as well, and its failure is
 * kept in a flag for CommandLineOpenFailed. The open handler and the visible-objects check are set
 * from outside and may be absent.
 */
#include "framework/app/frame_commands.h"

#include <filesystem>

#include "framework/about/about_dialogs.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/recent_file_menu.h"
#include "framework/app/toolbars_dialog.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/document/problem_hold.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/product/product_traits.h"
#include "platform/base/paths.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"

namespace vh::framework {

namespace {

constexpr int kMsgFileDoesNotExist = 1035;
constexpr int kMsgFolderIsNoFile = 3983;

// A static inside the function is built on first use, so the handler can be set even while other
// globals are still being initialized.
std::function<int(const std::string&)>& OpenHandler() {
    static std::function<int(const std::string&)> handler;
    return handler;
}

// The data file of the command line could not be opened: the program's exit code tells a script so.
bool& CommandLineOpenFailedFlag() {
    static bool failed = false;
    return failed;
}

// The menu item under the user's eye while a menu is open, 0 otherwise.
int g_highlightedMenuItem = 0;

bool (*g_visibleObjectsCheck)() = nullptr;

bool IsBar(int id) {
    return id == kBarMode || id == kBarGrid || id == kBarZoom || id == kBarStandard ||
           id == kBarViewPreferences || IsProgramToolBar(id);
}

void ToggleBar(int id) {
    if (g_frameWindow) vh::ShowToolBar(g_frameWindow, id, !vh::IsToolBarVisible(g_frameWindow, id));
}

}  // namespace

void SetVisibleObjectsCheck(bool (*check)()) {
    g_visibleObjectsCheck = check;
}

// Without a check installed the answer is false, which disables zooming to objects and Print
// Selection.
bool AnyObjectsShown() {
    return g_visibleObjectsCheck && g_visibleObjectsCheck();
}

// The result tells whether the id is a shared command. Both outputs are overwritten in either
// case, with enabled and unchecked as the starting point.
bool GetSharedCommandState(int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    switch (id) {
        case kCmdToolbars:
        case kCmdNewProblemButton:
        case kCmdContour:
        case kCmdZoomOut:
        case kCmdZoomPage:
        case kCmdSolve:
            return true;
        case kCmdSnapGrid:
            // Snap shows as checked only while the grid is shown too.
            checked = g_gridShown && g_gridSnap;
            return true;
        case kCmdZoomIn:
            checked = g_currentMode == kModeZoomIn;
            return true;
        case kCmdZoomObjects:
            enabled = AnyObjectsShown();
            return true;
        case kCmdPrintSelection:
            enabled = AnyObjectsShown();
            checked = g_currentMode == kModePrintSelection;
            return true;
        case kCmdCopySelection:
            checked = g_currentMode == kModeCopySelection;
            return true;
        case kCmdDefaultMode:
            // During a transient mode the default mode still counts as chosen if it is the one
            // saved for the return.
            checked = g_currentMode == kModeNone || (g_modeSaved && g_savedMode == kModeNone);
            return true;
        case kStatusBar:
            checked = g_frameWindow && vh::IsStatusBarVisible(g_frameWindow);
            return true;
        default:
            if (IsBar(id)) {
                checked = g_frameWindow && vh::IsToolBarVisible(g_frameWindow, id);
                return true;
            }
            return false;
    }
}

void FrameCommandState(int id, vh::CommandState& state) {
    // Rules read the tables; while another thread holds them the states stay as they were.
    if (ProblemHeldByWorker()) return;
    if (RecentFileMenuState(id, state)) return;
    bool enabled = true, checked = false;
    // GetSharedCommandState resets both values first, so nothing that a declining product rule
    // left in them survives. An id that neither knows leaves state untouched.
    if (!ActiveProductTraits().GetCommandState(id, enabled, checked) &&
        !GetSharedCommandState(id, enabled, checked))
        return;
    state.enabled = enabled;
    state.check = checked ? 1 : 0;
}

bool ChooseToolMode(int mode, const int* shownFlags, int flagCount) {
    // This must be read before the mode is ended, which can change g_currentMode. Choosing the
    // active tool again thus only switches it off, and the function returns false.
    const bool wasActive = g_currentMode == mode;
    EndModeAndReleaseCapture();
    if (wasActive) return false;
    g_currentMode = mode;
    const ModeTool* tool = FindModeTool(mode);
    SetViewCursor(tool && tool->cursor ? tool->cursor : IDC_CROSS);
    if (shownFlags && ActiveViewFlags().Show(shownFlags, flagCount)) RepaintView();
    return true;
}

void ChooseTransientMode(int mode) {
    if (g_currentMode == mode) {
        // Choosing the active mode again is passed to the view as a right click, so it takes the
        // same path as the user's own click. The mode is not entered a second time.
        if (g_viewWindow) {
            vh::SendMessage(g_viewWindow, WM_RBUTTONDOWN, 0, 0);
            vh::SendMessage(g_viewWindow, WM_RBUTTONUP, 0, 0);
        }
        return;
    }
    // Print Selection first ends the current mode when a tool dialog is open; the other transient
    // modes are entered with the dialog left as it is.
    if (mode == kModePrintSelection && g_modelessDialog) EndModeAndReleaseCapture();
    EnterTransientMode(mode);
    const ModeTool* tool = FindModeTool(mode);
    // Without a cursor of its own the mode leaves the present one, unlike ChooseToolMode, which
    // falls back on the cross.
    if (tool && tool->cursor) SetViewCursor(tool->cursor);
}

void SetHighlightedMenuItem(int command) {
    g_highlightedMenuItem = command;
}

void OnCommandHelp() {
    // While the view has the mouse captured, help does nothing, so a drag is not interrupted.
    if (g_viewWindow && vh::GetCapture() == g_viewWindow) return;
    if (g_highlightedMenuItem) {
        ShowHelpContext(GetTrackingHelpContext(g_highlightedMenuItem, true),
                        vh::MenuCommandText(g_highlightedMenuItem));
        return;
    }
    // With no menu item highlighted, the current mode's prompt picks the topic; 0 is a valid
    // prompt, and only a negative one leads to the contents.
    const int prompt = GetModePromptId();
    if (prompt >= 0) {
        ShowHelpContext(GetTrackingHelpContext(prompt, false));
    } else {
        ShowHelpContents();
    }
}

bool CommandLineOpenFailed() {
    return CommandLineOpenFailedFlag();
}

void SetOpenDataFileHandler(std::function<int(const std::string& path)> handler) {
    OpenHandler() = std::move(handler);
}

void OpenDataFileFromCommandLine() {
    // A copy is needed because g_dataFilePath can change below while path is still in use.
    const std::string path = g_dataFilePath;
    // The flag is cleared before the early return, so an empty path counts as no failure.
    CommandLineOpenFailedFlag() = false;
    if (path.empty()) return;
    const std::string found = vh::FindExistingPath(path);
    if (found.empty()) {
        ShowResourceMessageWithText(MessageOwner(), kMsgFileDoesNotExist, "\n" + path);
        SetDataFilePath("");
        UpdateWindowTitle();
        CommandLineOpenFailedFlag() = true;
        return;
    }
    // A folder opens but cannot be read: one message that names it, rather than the read failures.
    std::error_code error;
    // The overload with an error code does not throw; if the check itself fails, the path is
    // treated as no folder and goes on to the handler.
    if (std::filesystem::is_directory(found, error)) {
        ShowFormattedWarning(MessageOwner(), kMsgFolderIsNoFile, path.c_str());
        SetDataFilePath("");
        UpdateWindowTitle();
        CommandLineOpenFailedFlag() = true;
        return;
    }
    if (OpenHandler()) {
        // The handler gets the path as it was given, not the one found; a result of 0 or less
        // counts as failure.
        if (OpenHandler()(path) <= 0) CommandLineOpenFailedFlag() = true;
    } else {
        // With no handler nothing can be read, so the path is dropped and does not reach the
        // recent files.
        SetDataFilePath("");
    }
    // The global is read again, since it may no longer hold the path that was passed in.
    if (!g_dataFilePath.empty()) RecentDataFiles().Add(g_dataFilePath);
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

namespace {

bool RouteSharedCommand(int id) {
    switch (id) {
        case kCmdOpenFromCommandLine:
            OpenDataFileFromCommandLine();
            return true;
        case kCmdDefaultMode:
            EndModeAndReleaseCapture();
            return true;
        case kCmdZoomIn:
            ChooseTransientMode(kModeZoomIn);
            return true;
        case kCmdCopySelection:
            ChooseTransientMode(kModeCopySelection);
            return true;
        case kCmdPrintSelection:
            ChooseTransientMode(kModePrintSelection);
            return true;
        case kCmdRedraw:
            RepaintView();
            return true;
        case kCmdHelpTopics:
            ShowHelpContents(vh::MenuCommandText(kCmdHelpTopics));
            return true;
        case kCmdUsingHelp:
            ShowHelpContext(kUsingHelpContext, vh::MenuCommandText(kCmdUsingHelp));
            return true;
        case kCmdHelp:
            OnCommandHelp();
            return true;
        case kCmdToolbars:
            RunToolbarsDialog();
            return true;
        case kCmdAppAbout:
            vh::DialogBoxParam(kAboutDialogId, g_viewWindow, AboutDlgProc);
            return true;
        case kCmdAppExit:
            // The close is posted rather than sent, so this command returns before the frame
            // handles it.
            if (g_frameWindow) vh::PostMessage(g_frameWindow, WM_CLOSE);
            return true;
        case kStatusBar:
            if (g_frameWindow) vh::ShowStatusBar(g_frameWindow, !vh::IsStatusBarVisible(g_frameWindow));
            return true;
        default:
            if (IsBar(id)) {
                ToggleBar(id);
                return true;
            }
            // Whatever is left is offered to the zoom commands, whose answer decides whether the
            // id was handled.
            return HandleZoomCommand(id) != 0;
    }
}

}  // namespace

void RouteFrameCommand(int id) {
    if (!ActiveProductTraits().RouteViewCommand(id)) RouteSharedCommand(id);
    // The buttons are refreshed after every routed command, whether or not anyone handled it,
    // since a command may change modes or bars.
    ActiveProductTraits().UpdateToolBarButtons();
}

}  // namespace vh::framework
