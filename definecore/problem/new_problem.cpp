#include "definecore/problem/new_problem.h"

#include <new>

#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/saved_stamp.h"
#include "framework/core/data_file_path.h"
#include "framework/document/drawing_generation.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kDataFileFilterString = 1032;
constexpr int kDrawingFileExtensionString = 1033;
constexpr int kDefaultEngineeringUnits = 1;

ProblemResetSteps g_resetSteps;

void ResetProjectIdentification() {
    ProjectIdentification& project = g_problem.project;
    project.title.clear();
    project.comments.clear();
    StampLastSaved(project);
}

void LoadFileExtensions() {
    g_problem.dataFileExtensionFilter =
        vh::TruncateToCharacters(vh::LoadResString(kDataFileFilterString), kStampMaxChars);
    g_problem.drawingFileExtension =
        vh::TruncateToCharacters(vh::LoadResString(kDrawingFileExtensionString), kStampMaxChars);
}

}  // namespace

void SetProblemResetSteps(const ProblemResetSteps& steps) {
    g_resetSteps = steps;
}

int FreeProblemTables() {
    if (g_resetSteps.freeDrawingObjects && !g_resetSteps.freeDrawingObjects()) return 0;
    g_problem.tables = ProblemTables{};
    ActiveFurtherTables().reset();
    return 1;
}

int NewProblem(int freeFirst, int useUserDefaults) {
    // The new tables are made before anything is touched, so that running out of memory leaves the
    // previous problem whole instead of half freed.
    ProblemTables fresh;
    try {
        // Every shared table empty; the product's tables as the product starts them (material 1, as a rule).
        if (!ActiveDefineTraits().MakeProductTables(fresh.product)) return 0;  // its message has been shown
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    if (freeFirst && !FreeProblemTables()) return 0;
    g_problem.tables = std::move(fresh);
    ActiveFurtherTables().reset();
    vh::definecore::NoteDrawingChanged();

    g_problem.modified = 0;
    SetDataFilePath("");
    if (g_resetSteps.resetWorkingState) g_resetSteps.resetWorkingState();
    const bool viewReset = !g_resetSteps.resetViewSettings || g_resetSteps.resetViewSettings(useUserDefaults);
    const int units =
        g_resetSteps.engineeringUnits ? g_resetSteps.engineeringUnits() : kDefaultEngineeringUnits;
    ResetProjectIdentification();
    // The product's own tables are emptied even when the drawing's reset failed: what a file left in them
    // half-read must not stand to be saved.
    ActiveDefineTraits().ResetProblemSettings(units);
    if (!viewReset) return 0;
    if (g_resetSteps.resetToolDefaults) g_resetSteps.resetToolDefaults();
    LoadFileExtensions();
    if (g_resetSteps.allocateWorkingBlocks && !g_resetSteps.allocateWorkingBlocks()) return 0;
    if (g_resetSteps.startPictureList && !g_resetSteps.startPictureList()) return 0;
    // Only the start-up reset comes without a problem to free.
    if (!freeFirst && g_resetSteps.initPrintSettings) g_resetSteps.initPrintSettings();
    return 1;
}

}  // namespace vh::definecore
