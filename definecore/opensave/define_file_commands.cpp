/*
 * Maps the command numbers of the file, print and tools commands to the functions that carry them
 * out. RouteDefineFileCommand is the single entry; it returns false for a number it does not
 * handle, so the caller can try elsewhere. The steps passed in supply what varies between
 * programs: hooks that run ahead of some commands, and the data for importing.
 */
#include "definecore/opensave/define_file_commands.h"

#include "definecore/opensave/companion_start.h"
#include "definecore/opensave/default_settings.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/new_problem_dialog.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"
#include "framework/printing/drawing_print_dialog.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kCmdFileNew = 101;
constexpr int kCmdFileOpen = 102;
constexpr int kCmdImportDataFile = 103;
constexpr int kCmdFileSave = 104;
constexpr int kCmdFileSaveAs = 105;
constexpr int kCmdSaveDefaultSettings = 110;
constexpr int kCmdExport = 113;
constexpr int kCmdImportPicture = 114;
constexpr int kCmdCopyAll = 121;
constexpr int kCmdPrint = 200;
constexpr int kCmdPrintButton = 254;
constexpr int kCmdModifyPictures = 40032;
constexpr int kCmdRecentFileFirst = 57616;
constexpr int kCmdRecentFileLast = 57621;

// A hook left null is passed over, so a program sets only those it needs.
void Run(void (*step)()) {
    if (step) step();
}

// The bar's New starts from the user's defaults without the dialog, but never discards unsaved changes
// without asking.
void NewProblemFromBar(const DefineFileCommandSteps& steps) {
    // Runs before g_modified is read, so a change the hook makes to the problem is covered by the
    // question that follows.
    Run(steps.beforeNewFromBar);
    // A refusal returns before NewProblem, so the current problem and its window stay as they are.
    if (g_modified && !ConfirmSaveChanges()) return;
    NewProblem(1, 1);
    // The coordinates, title and view are refreshed only after the problem has been replaced, so
    // that they show the new one.
    ShowPointerCoordinates();
    UpdateWindowTitle();
    RepaintView();
}

void PrintDrawing() {
    if (!AnyObjectsShown()) {
        ShowResourceMessage(MessageOwner(), kMsgNothingToPrint);
        return;
    }
    // Reached only when there is something to print; a refused print leaves the current mode and
    // the mouse capture alone.
    EndModeAndReleaseCapture();
    PrintDrawingCommand();
}

}  // namespace

// True means that the number was recognised. What the command itself achieved, for instance
// whether a dialog was cancelled, is not reported.
bool RouteDefineFileCommand(int commandId, const DefineFileCommandSteps& steps) {
    switch (commandId) {
        case kCmdFileNew:
            RunNewCommand(g_viewWindow);
            return true;
        case kCmdNewProblemButton:
            NewProblemFromBar(steps);
            return true;
        case kCmdImportDataFile:
            if (steps.importFilterString == 0) return false;
            RunImportCommand(g_viewWindow, steps.importFilterString, steps.importTypeOfFilterEntry);
            return true;
        case kCmdFileOpen:
            RunOpenCommand(g_viewWindow);
            return true;
        case kCmdFileSave:
            SaveProblem(g_viewWindow, 0);
            return true;
        case kCmdFileSaveAs:
            Run(steps.beforeSaveAsOrExport);
            SaveProblem(g_viewWindow, kSaveAs);
            // The path is still empty when an untitled problem was not saved after all, and then
            // there is nothing to add to the recent files.
            if (!g_dataFilePath.empty()) RecentDataFiles().Add(g_dataFilePath);
            // Follows the save because the title has to reflect the path that the save may have
            // changed.
            UpdateWindowTitle();
            return true;
        case kCmdSaveDefaultSettings:
            WriteDefaultSettings();
            return true;
        case kCmdSolve:
            RunCompanionCommand(kSolverNameString);
            return true;
        case kCmdContour:
            RunCompanionCommand(kContourNameString);
            return true;
        case kCmdImportPicture:
            ImportPictureCommand();
            return true;
        case kCmdExport:
            Run(steps.beforeSaveAsOrExport);
            ExportCommand();
            return true;
        case kCmdCopyAll:
            CopyAllCommand();
            return true;
        case kCmdModifyPictures:
            ModifyPicturesCommand();
            return true;
        case kCmdPrint:
        case kCmdPrintButton:
            PrintDrawing();
            return true;
        default:
            // The six ids from 57616 to 57621 become positions 0 to 5 in the recent files, so
            // 57618 opens the entry at position 2.
            if (commandId >= kCmdRecentFileFirst && commandId <= kCmdRecentFileLast) {
                RunOpenRecentCommand(commandId - kCmdRecentFileFirst);
                return true;
            }
            return false;
    }
}

}  // namespace vh::definecore
