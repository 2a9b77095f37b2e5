/*
 * Plugs the DEFINE modules into start-up, the reset of a new problem and shutdown.
 * InstallDefineStart builds and reads the recent-import list, then registers the reset functions
 * as the steps a new problem runs. Two optional hooks, a reader of the user's defaults and a reset
 * of the mesh tools, start as null; they are looked up when a reset runs, so they may be set
 * before or after the steps are installed.
 */
#include "definecore/app/define_app.h"

#include <memory>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/modify_kinds.h"
#include "definecore/app/visible_objects.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/app/app_printing.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_window.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/program_texts.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/metafile/drawing_export.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kImportListSection = 1471;
constexpr int kImportListEntry = 1472;
constexpr int kRecentListSize = 6;

// Null until the list is first made and again after FinishDefineStart. As a function-local static
// it is constructed on first use, whatever the order of static initialisation.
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
void (*g_meshToolSettingsReset)() = nullptr;

// The built-in view settings, then the user's defaults from the settings store when asked.
int ResetViewSettings(int useUserDefaults) {
    // The built-in values go in first, so a setting the reader leaves alone keeps its built-in
    // value.
    ResetPageState();
    ResetViewFlags();
    vh::definecore::ResetViewFonts();
    vh::definecore::ResetAxisSettings();
    vh::definecore::ResetCustomColours();
    if (useUserDefaults && g_userDefaultsReader) {
        g_userDefaultsReader();
        // The mapping set up by the reset may no longer fit once the user's defaults have been
        // read over it.
        UpdatePageMapping();
    }
    // Comes last so that the axes are built from the settings that finally stand.
    vh::definecore::BuildDrawingAxes();
    return 1;
}

void ResetToolDefaults() {
    vh::framework::ResetExportSettings();
    // Takes g_textFont as it is at this moment, so a change of the fonts has to come before this
    // step.
    vh::definecore::ResetCurrentTextSettings(vh::definecore::g_textFont);
    if (g_meshToolSettingsReset) g_meshToolSettingsReset();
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

void SetMeshToolSettingsReset(void (*reset)()) {
    g_meshToolSettingsReset = reset;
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
    // The flags of the product installed so far; installing the product sets its own again.
    SetViewFlagTable(ActiveDefineTraits().ViewFlags());
    SetVisibleObjectsCheck(AnyVisibleObjects);
}

void InstallDefineStart() {
    ImportFiles() = std::make_unique<RecentFileList>(vh::LoadResString(kImportListSection),
                                                     vh::LoadResString(kImportListEntry), kRecentListSize);
    ImportFiles()->Read();
    // The hook asks for the list when the close happens instead of keeping a reference, so it
    // cannot be left pointing at a list that has been let go.
    SetCloseHook([] { RecentImportFiles().Write(); });
    InstallDefineResetSteps();
}

void FinishDefineStart() {
    // Nothing is written here; the close hook has to have run before, or changes to the list are
    // lost.
    ImportFiles().reset();
}

// Never returns a null reference: without a list, one is made under fixed names instead of the
// string table's, and Read is not called on it here.
RecentFileList& RecentImportFiles() {
    if (!ImportFiles())
        ImportFiles() = std::make_unique<RecentFileList>("Recent Import List", "Import%d", kRecentListSize);
    return *ImportFiles();
}

}  // namespace vh::definecore
