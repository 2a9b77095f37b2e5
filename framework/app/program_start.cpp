/*
 * Takes a program from its description to a running interface and back down again. RunProgram
 * calls StartProgram, the message loop and FinishProgram in that order; FinishProgram also runs
 * after a failed start, so it has to cope with a half-built state. The steps of StartProgram build
 * on each other: texts come before what loads strings, the shared resets before the product's own
 * steps, the frame before the document. ProgramOnIdle then keeps the status prompt in step with
 * g_currentMode, with g_promptMode remembering which mode it last served.
 */
#include "framework/app/program_start.h"

#include <clocale>
#include <cstdio>
#include <memory>

#include "framework/app/app_windows.h"
#include "framework/app/bar_fields.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/help.h"
#include "framework/app/help_viewer.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/app/window_placement.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/palette/palette.h"
#include "framework/product/product_traits.h"
#include "platform/base/settings_store.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

namespace {

constexpr int kApplicationTitle = 57344;
constexpr int kIdleMessage = 57345;
// One entry for each recent-file command of the File menu: 57616 to 57621 are 6.
constexpr int kRecentListSize = 6;

std::unique_ptr<RecentFileList>& DataFiles() {
    static std::unique_ptr<RecentFileList> list;
    return list;
}

}  // namespace

RecentFileList& RecentDataFiles() {
    // Asked for before StartProgram has made the list, or after FinishProgram, this gives an empty
    // one that was not read from the settings.
    if (!DataFiles())
        DataFiles() = std::make_unique<RecentFileList>("Recent File List", "File%d", kRecentListSize);
    return *DataFiles();
}

bool ProgramOnIdle(int) {
    UpdateAnalysisPane();
    UpdateBarFields();
    // Equal values mean the prompt on show still fits. To have it loaded again within the same
    // mode, g_promptMode is set to -1, as the Text dialog does on a tab change.
    if (g_currentMode == g_promptMode) return false;
    // A mode that ended may have added what a hidden button needs (an axis point, the first points).
    ActiveProductTraits().UpdateToolBarButtons();
    if (g_frameWindow) {
        int prompt = g_currentMode != kModeNone ? GetModePromptId() : kIdleMessage;
        if (prompt < 0) prompt = kIdleMessage;
        vh::SetStatusPaneText(g_frameWindow, kPaneMessage, vh::LoadResString(prompt));
    }
    g_promptMode = g_currentMode;
    return false;
}

void RunIdleUpdates() {
    vh::RunIdleHandler();
    if (g_frameWindow) vh::UpdateCommandStates(g_frameWindow);
}

bool StartProgram(const ProgramStart& program, const std::string& dataFile) {
    std::setlocale(LC_NUMERIC, "C");
    vh::SetActiveStringTable(program.strings);
    SetProgramTextIds(program.textIds);
    SetProductTraits(program.traits);
    std::string error;
    if (program.resources && !vh::SetUiResourceTexts(program.resources, program.resourceCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    // Without a display the help requests are written out; with one they open the viewer.
    if (vh::StartUi() != "headless" && !HasHelpViewer()) SetHelpViewer(ShowHelpInViewer);
    // F1 in a dialog shows the topic of the dialog's help id.
    vh::SetDialogHelpHandler([](int templateId) { ShowHelpForCommand(templateId); });
    // Read below fetches from the settings, so the application name they are kept under is set
    // first.
    vh::SetProfileApplication(vh::LoadResString(kApplicationTitle));
    DataFiles() = std::make_unique<RecentFileList>("Recent File List", "File%d", kRecentListSize);
    DataFiles()->Read();
    SetViewFlagTable(program.viewFlags);
    if (program.installKind) program.installKind();

    ResetViewModeState();
    // Cleared before installProduct runs, or the modes the product registers there would be lost.
    ClearModeTools();
    RegisterTransientModeTools();
    ResetPageState();
    ActiveViewFlags().Reset();
    if (program.installProduct) program.installProduct();

    vh::Window* frame = CreateFrame();
    if (!frame) return false;
    ShowWithSavedPlacement(kShowNormal);
    vh::SetMainWindow(frame);
    SetMessageOwner(g_viewWindow);
    SetWindowTitleHook([](const std::string& title) {
        if (g_frameWindow) g_frameWindow->SetText(title);
    });
    UpdateWindowTitle();

    ResetPaletteColours();
    CreateDrawingBrushes();
    if (program.startDocument) program.startDocument();
    SetViewCursor(IDC_ARROW);

    if (!dataFile.empty()) {
        SetDataFilePath(dataFile);
        vh::PostMessage(frame, WM_COMMAND, kCmdOpenFromCommandLine);
    }
    vh::SetIdleHandler(ProgramOnIdle);
    RunIdleUpdates();
    OnViewMouseMove(0, vh::Point{0, 0});
    ActiveProductTraits().UpdateToolBarButtons();
    return true;
}

int RunMessageLoop() {
    return vh::ActiveBackend().RunMessageLoop();
}

void FinishProgram() {
    // The list is still null when the start failed before it was made; nothing is written then and
    // the stored entries stay.
    if (DataFiles()) DataFiles()->Write();
    DataFiles().reset();
    vh::SetIdleHandler(nullptr);
    SetWindowTitleHook(nullptr);
    SetMessageOwner(nullptr);
    vh::ShutdownUi();
    g_frameWindow = nullptr;
    g_viewWindow = nullptr;
    g_modelessDialog = nullptr;
}

int RunProgram(const ProgramStart& program, const std::string& dataFile) {
    if (!StartProgram(program, dataFile)) {
        FinishProgram();
        return 1;
    }
    const int code = RunMessageLoop();
    FinishProgram();
    // A loop that ended with 0 still gives 1 when the command line's file could not be opened; a
    // nonzero code is passed on unchanged.
    return code == 0 && CommandLineOpenFailed() ? 1 : code;
}

}  // namespace vh::framework
