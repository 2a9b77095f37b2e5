#include "definecore/app/define_app.h"

#include <clocale>
#include <cstdio>

#include "definecore/app/frame_commands.h"
#include "definecore/app/frame_window.h"
#include "definecore/app/selection_state.h"
#include "definecore/app/view_flags.h"
#include "definecore/attributes/boundary_selection.h"
#include "definecore/attributes/element_properties.h"
#include "definecore/attributes/polyline_tables.h"
#include "definecore/mesh/region_mesh.h"
#include "definecore/mesh/single_element.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/app/app_printing.h"
#include "framework/app/app_windows.h"
#include "framework/app/bar_fields.h"
#include "framework/app/help.h"
#include "framework/app/help_viewer.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/app/view_window.h"
#include "framework/app/window_placement.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/metafile/drawing_export.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_list.h"
#include "framework/product/product_traits.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/settings_store.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/message_queue.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// The title, untitled name, save question and caption every DEFINE program keeps under these ids.
constexpr vh::framework::ProgramTextIds kDefineTextIds = {1045, 1049, 1050, 1031};

constexpr int kApplicationTitle = 57344;
constexpr int kIdleMessage = 57345;
constexpr int kImportListSection = 1471;
constexpr int kImportListEntry = 1472;
constexpr int kRecentListSize = 6;

std::unique_ptr<RecentFileList>& DataFiles() {
    static std::unique_ptr<RecentFileList> list;
    return list;
}
std::unique_ptr<RecentFileList>& ImportFiles() {
    static std::unique_ptr<RecentFileList> list;
    return list;
}

void ResetWorkingState() {
    g_currentMode = kModeNone;
    ResetZoomHistory();
    ResetModifySelectionState();
}

int (*g_userDefaultsReader)() = nullptr;

// The built-in view settings, then the user's defaults from the settings store when asked.
int ResetViewSettings(int useUserDefaults) {
    ResetPageState();
    ResetViewFlags();
    vh::definecore::ResetViewFonts();
    vh::definecore::ResetAxisSettings();
    vh::definecore::ResetCustomColours();
    if (useUserDefaults && g_userDefaultsReader) {
        g_userDefaultsReader();
        UpdatePageMapping();
    }
    vh::definecore::BuildDrawingAxes();
    return 1;
}

void ResetToolDefaults() {
    vh::framework::ResetExportSettings();
    vh::definecore::ResetCurrentTextSettings(vh::definecore::g_textFont);
    vh::definecore::ResetElementToolSettings();
    vh::definecore::ResetBoundaryToolSettings();
    vh::definecore::ResetPolylineTools();
    vh::definecore::ResetSingleElementSettings();
    vh::definecore::ResetRegionMeshSettings();
}

int FreeDrawingObjects() {
    vh::framework::ResetGraphObjects();
    vh::framework::ResetAxisLabelCache();
    vh::definecore::ResetTextLabels();
    vh::definecore::ResetSketchTables();
    vh::definecore::g_pictures.clear();
    vh::definecore::g_customLabelStrings.Clear();
    return 1;
}

int EngineeringUnits() {
    return g_engineeringUnits;
}

}  // namespace

void SetUserDefaultsReader(int (*reader)()) {
    g_userDefaultsReader = reader;
}

void InstallDefineResetSteps() {
    ProblemResetSteps steps;
    steps.resetWorkingState = ResetWorkingState;
    steps.initPrintSettings = InitDefinePrinting;
    steps.resetViewSettings = ResetViewSettings;
    steps.engineeringUnits = EngineeringUnits;
    steps.resetToolDefaults = ResetToolDefaults;
    steps.startPictureList = vh::definecore::StartPictureList;
    steps.freeDrawingObjects = FreeDrawingObjects;
    SetProblemResetSteps(steps);
    SetViewDestroyedHook([] { FreeProblemTables(); });
}

namespace {

void LoadRecentLists() {
    DataFiles() = std::make_unique<RecentFileList>("Recent File List", "File%d", kRecentListSize);
    DataFiles()->Read();
    ImportFiles() = std::make_unique<RecentFileList>(vh::LoadResString(kImportListSection),
                                                     vh::LoadResString(kImportListEntry), kRecentListSize);
    ImportFiles()->Read();
}

}  // namespace

RecentFileList& RecentDataFiles() {
    if (!DataFiles())
        DataFiles() = std::make_unique<RecentFileList>("Recent File List", "File%d", kRecentListSize);
    return *DataFiles();
}

RecentFileList& RecentImportFiles() {
    if (!ImportFiles())
        ImportFiles() = std::make_unique<RecentFileList>("Recent Import List", "Import%d", kRecentListSize);
    return *ImportFiles();
}

bool DefineOnIdle(int) {
    UpdateAnalysisPane();
    UpdateBarFields();
    if (g_currentMode == g_promptMode) return false;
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

bool StartDefineProgram(const DefineProgram& program, const std::string& dataFile) {
    std::setlocale(LC_NUMERIC, "C");
    vh::SetActiveStringTable(program.strings);
    SetProgramTextIds(kDefineTextIds);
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
    vh::SetProfileApplication(vh::LoadResString(kApplicationTitle));
    LoadRecentLists();
    SetCloseHook([] { RecentImportFiles().Write(); });

    ResetViewModeState();
    ClearModeTools();
    RegisterTransientModeTools();
    InstallDefineResetSteps();
    ResetPageState();
    ResetViewFlags();
    if (program.installProduct) program.installProduct();

    vh::Window* frame = CreateDefineFrame();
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
    NewProblem(0, 1);
    SetViewCursor(IDC_ARROW);

    if (!dataFile.empty()) {
        SetDataFilePath(dataFile);
        vh::PostMessage(frame, WM_COMMAND, kCmdOpenFromCommandLine);
    }
    vh::SetIdleHandler(DefineOnIdle);
    RunIdleUpdates();
    OnViewMouseMove(0, vh::Point{0, 0});
    return true;
}

int RunDefineMessageLoop() {
    return vh::ActiveBackend().RunMessageLoop();
}

void FinishDefineProgram() {
    if (DataFiles()) DataFiles()->Write();
    DataFiles().reset();
    ImportFiles().reset();
    vh::SetIdleHandler(nullptr);
    SetWindowTitleHook(nullptr);
    SetMessageOwner(nullptr);
    vh::ShutdownUi();
    g_frameWindow = nullptr;
    g_viewWindow = nullptr;
    g_modelessDialog = nullptr;
}

int RunDefineProgram(const DefineProgram& program, int argc, char** argv) {
    // The whole first argument is the path: blanks included, no length limit.
    const std::string dataFile = argc > 1 && argv[1] ? argv[1] : "";
    if (!StartDefineProgram(program, dataFile)) {
        FinishDefineProgram();
        return 1;
    }
    const int code = RunDefineMessageLoop();
    FinishDefineProgram();
    return code;
}

}  // namespace vh::definecore
