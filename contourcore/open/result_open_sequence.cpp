#include "contourcore/open/result_open_sequence.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldcontours/contour_refresh.h"
#include "contourcore/fieldproduct/field_drawing_sections.h"
#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/opensequence/open_sequence.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/regions/integration_outlines.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_fit.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

void (*g_retraceStoredFlowPaths)(ResultProblem&) = nullptr;

// A failed load leaves an empty problem; -1 when even that cannot be had.
int FailLoad() {
    return ResetResultProblem(1, 1) ? 0 : -1;
}

void ApplyStoredLabels(ResultProblem& problem) {
    const std::size_t steps = problem.steps.size();
    if (!g_contours.lines.empty()) ApplyStoredContourLabels();
    if (steps > 1 && !g_contours.timeLines.empty()) ApplyStoredWaterTableLabels();
    if (steps <= 1) ApplyStoredFluxLabels();
}

}  // namespace

void SetStoredFlowPathsRetrace(void (*retrace)(ResultProblem& problem)) {
    g_retraceStoredFlowPaths = retrace;
}

int ResetResultProblemKeepingSelection(ResultProblem& problem) {
    const std::string path = g_dataFilePath;
    std::vector<StepFileRecord> steps = std::move(problem.steps);
    std::vector<TimeStepRecord> timeSteps = std::move(FieldOf(problem).timeSteps);
    const std::int32_t analysisCode = problem.analysisCode;
    const std::int32_t analysisView = problem.analysisView;
    const float unitWeight = problem.unitWeightOfWater;
    const std::int32_t openInProgress = problem.openInProgress;
    const std::int32_t watchResults = problem.watchResults;
    const std::int32_t singleStepChosenByItself = problem.singleStepChosenByItself;
    const std::int32_t referenceStep = problem.referenceStep;
    if (!ResetResultProblem(1, 1)) return -1;
    SetDataFilePath(path);
    problem.steps = std::move(steps);
    FieldOf(problem).timeSteps = std::move(timeSteps);
    problem.analysisCode = analysisCode;
    problem.analysisView = analysisView;
    problem.unitWeightOfWater = unitWeight;
    problem.openInProgress = openInProgress;
    problem.watchResults = watchResults;
    problem.singleStepChosenByItself = singleStepChosenByItself;
    problem.referenceStep = referenceStep;
    return 1;
}

int GenerateResultDrawingSettings(const ResultProblem& problem) {
    UseBuiltInResultFonts();
    return FitPageToNodes(ActiveResultProductTraits().EngineeringUnitsOfProblem(problem), problem.nodes);
}

namespace {

// The node-field parts of the open: the product's loader reads the mesh, the chosen steps and the
// contours of a single step; a drawing file that fails keeps the chosen steps for the next try.
class FieldOpenHooks final : public ResultOpenHooks {
  public:
    explicit FieldOpenHooks(ResultProblemLoader& loader) : loader_(loader) {}

    bool EmptiesBeforeTellingReadFailure() const override { return false; }

    int ResetKeepingDataFile(ResultProblem& problem) override {
        return ResetResultProblemKeepingSelection(problem);
    }

    ProductFilesRead ReadProductFiles(ResultProblem& problem, const std::string& dataPath,
                                      std::string& line) override {
        bool cannotOpen = false;
        if (loader_.ReadDataForDisplay(problem, dataPath, line, cannotOpen)) return ProductFilesRead::Read;
        return cannotOpen ? ProductFilesRead::DataFileCannotOpen : ProductFilesRead::DataFileUnreadable;
    }

    void FitPage(const ResultProblem& problem) override { GenerateResultDrawingSettings(problem); }

    int ShowResults(ResultProblem& problem) override {
        if (!BuildIntegrationRegionOutlines(problem.elements, problem.nodes, FieldOf(problem).regionOutlines,
                                            FieldOf(problem).regionHighlights))
            return 0;
        const int loaded = LoadChosenSteps(problem);
        if (loaded != 1) return loaded;
        ApplyStoredLabels(problem);
        if (g_retraceStoredFlowPaths) g_retraceStoredFlowPaths(problem);
        return 1;
    }

  private:
    int LoadChosenSteps(ResultProblem& problem) {
        const std::size_t steps = problem.steps.size();
        if (steps == 0) return 1;
        if (!loader_.LoadSelectedSteps(problem) || !loader_.LoadSingleStepVectorFluxFiles(problem))
            return FailLoad();
        const int last = static_cast<int>(steps) - 1;
        // An open reads its step afresh, whatever an earlier load of the same files left.
        FieldOf(problem).loadedStep = -1;
        ForgetLoadedStep(problem);
        if (!loader_.LoadStep(problem, last)) return 0;
        FieldOf(problem).loadedStep = last;
        if (steps == 1) {
            // Levels the drawing file kept for another step than the one shown are chosen afresh over
            // this step's values (the file's reading left none); the labels it kept then attach to the
            // new lines by their index.
            const bool afresh =
                g_contours.settings.levelCount < 1 && FieldOf(problem).storedLabels.singleStepLevelCount >= 1;
            if (!loader_.GenerateStepContours(problem)) return 0;
            if (afresh) {
                ChooseLevelsForDataRange();
                if (!loader_.GenerateStepContours(problem)) return 0;
            }
        } else {
            // Several steps are compared by their water tables; the levels belong to a single step.
            g_contours.lines.clear();
            g_contours.bands.clear();
            g_resultSettings.viewFlags[kResultViewFreezeThawLine] = 1;
        }
        return 1;
    }

    ResultProblemLoader& loader_;
};

}  // namespace

int OpenResultProblem(ResultProblem& problem, ResultProblemLoader& loader, bool readOwnDrawingFile) {
    FieldOpenHooks hooks(loader);
    return RunOpenSequence(problem, hooks, readOwnDrawingFile);
}

}  // namespace vh::contourcore
