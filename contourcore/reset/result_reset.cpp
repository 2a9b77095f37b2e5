#include "contourcore/reset/result_reset.h"

#include <string>

#include "contourcore/contours/contour_state.h"
#include "contourcore/defaults/result_default_settings.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/app/mode_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kDataFileFilterString = 1022;
constexpr int kDefineDrawingExtensionString = 1023;
constexpr int kContourDrawingExtensionString = 1024;
constexpr int kFirstResultStemString = 1025;

void (*g_firstResetStep)() = nullptr;

// A CONTOUR drawing starts on a 10 by 8 inch page at full scale in inches; the drawing file or the
// generated drawing replaces it once a problem is read.
void ResetPage() {
    ResetPageState();
    g_pageUnits = kPageUnitsInches;
    g_pageSize[0] = 10;
    g_pageSize[1] = 8;
    g_pageOrigin[0] = g_pageOrigin[1] = 0;
    g_engineeringUnits = kUnitsInches;
    g_horizontalScale = g_verticalScale = 1;
    g_gridShown = g_gridSnap = 0;
    g_gridSpacing[0] = g_gridSpacing[1] = 1;
    UpdatePageMapping();
}

void ResetAxes() {
    ResetAxisSettings();
    AxisSettings& a = g_axisSettings;
    a.leftAxis = a.rightAxis = a.topAxis = a.bottomAxis = 0;
    a.axisNumbers = 1;
    SetAxisTitles("", "");
}

void LoadFileNames(ResultProblem& problem) {
    problem.document.dataFileExtensionFilter = vh::LoadResString(kDataFileFilterString);
    problem.document.drawingFileExtension = vh::LoadResString(kDefineDrawingExtensionString);
    problem.fileNames.contourDrawingExtension = vh::LoadResString(kContourDrawingExtensionString);
    // A program without step files has no stems in its texts: it names its result files itself.
    for (int i = 0; i < 4; ++i) {
        std::string stem;
        vh::FindString(kFirstResultStemString + i, stem);
        problem.fileNames.resultStems[i] = stem;
    }
}

}  // namespace

void SetFirstResetStep(void (*step)()) {
    g_firstResetStep = step;
}

void UseBuiltInResultFonts() {
    ResetViewFonts();
    const ResultSettings builtIn;
    ResultLabelSizeAt(kLabelSizeContours) = builtIn.contourLabelSize;
    ResultLabelSizeAt(kLabelSizeFluxes) = builtIn.fluxLabelSize;
    g_currentText.font = g_textFont;
}

int FreeResultProblem() {
    ResetGraphObjects();
    ResetAxisLabelCache();
    ResetTextLabels();
    ResetSketchTables();
    g_pictures.clear();
    g_customLabelStrings.Clear();
    ResetContourState();
    const ResultFileNames names = std::move(g_resultProblem.fileNames);
    const DrawingDocument document = g_resultProblem.document;
    g_resultProblem = ResultProblem{};
    g_resultProblem.fileNames = names;
    g_resultProblem.document = document;
    return 1;
}

int ResetResultProblem(int freeFirst, int readDefaults) {
    if (freeFirst && !FreeResultProblem()) return 0;
    // While the modes that show a part of the product's problem are still known.
    ActiveResultProductTraits().ResetProductProblem();
    SetActiveDocument(&g_resultProblem.document);
    // The analysis fields of the project label are those of the products with node fields; the others
    // show their own, or the fields every program has.
    if (ActiveResultProductTraits().FieldLayer())
        InstallResultProjectFields();
    else
        SetProjectLabelFieldSource(ActiveResultProductTraits().ProjectLabelFields());
    ResultProblem& p = g_resultProblem;
    p = ResultProblem{};
    g_currentMode = kModeNone;
    g_savedMode = kModeNone;
    g_modeSaved = 0;
    g_printing = 0;
    g_backgroundErased = 0;
    SetDataFilePath("");

    ResetPage();
    ResetZoomHistory();
    ResultSettings before = g_resultSettings;
    ResetResultSettings();
    ActiveResultProductTraits().ResetViewFlags(before.viewFlags, g_resultSettings.viewFlags);
    ResetGraphData();
    ResetAxes();
    ResetViewFonts();
    ResetCurrentTextSettings(g_textFont);
    ResetContourState();
    LoadFileNames(p);
    if (readDefaults) {
        if (ActiveResultProductTraits().ReadOwnDefaultSettings() < 0) ReadResultDefaultSettings();
        UpdatePageMapping();
    }
    if (!StartPictureList()) return 0;
    if (!freeFirst && g_firstResetStep) g_firstResetStep();
    return 1;
}

}  // namespace vh::contourcore
