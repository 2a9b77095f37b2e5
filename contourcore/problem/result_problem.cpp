/*
 * Holds the program's single result problem and supplies the project label's fields from it. Field
 * numbers up to 5 go to the shared label code, while 6 and 7 give the analysis type and view as
 * resource strings. The framework and direct callers both go through the same lookup, which reads
 * the problem at each call, so the text follows its current state.
 */
#include "contourcore/problem/result_problem.h"

#include "framework/core/data_file_path.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::contourcore {

ResultProblem g_resultProblem;

namespace {

constexpr int kAnalysisTypeCaption = 1803;
constexpr int kAnalysisViewCaption = 1804;
constexpr int kSteadyStateFieldText = 1300;  // "Steady-State"
constexpr int kTransientText = 1841;
constexpr int kConsolidationText = 1845;
constexpr int kTwoDimensionalText = 1842;
constexpr int kAxisymmetricText = 1843;
constexpr int kPlanText = 1844;

bool ProjectField(int n, ProjectLabelField& out) {
    if (n <= 5) return CommonProjectLabelField(n, out);
    const ResultProblem& p = g_resultProblem;
    if (n == 6) {
        // Any code other than steady state or transient gets the consolidation text; the view
        // below falls back to the plan text in the same way.
        out.captionId = kAnalysisTypeCaption;
        out.value = vh::LoadResString(p.analysisCode == kAnalysisSteadyState ? kSteadyStateFieldText
                                      : p.analysisCode == kAnalysisTransient ? kTransientText
                                                                             : kConsolidationText);
        return true;
    }
    if (n == 7) {
        out.captionId = kAnalysisViewCaption;
        out.value = vh::LoadResString(p.analysisView == kViewTwoDimensional ? kTwoDimensionalText
                                      : p.analysisView == kViewAxisymmetric ? kAxisymmetricText
                                                                            : kPlanText);
        return true;
    }
    // Numbers above 7 have no field, which tells a caller counting upwards where to stop.
    return false;
}

}  // namespace

void InstallResultProjectFields() {
    // Replaces the label's field source, so fields 6 and 7 reach the label only after this call.
    SetProjectLabelFieldSource(ProjectLabelFieldSource{ProjectField});
}

int GetResultProjectField(int n, std::string& caption, std::string& value, int& captionId) {
    ProjectLabelField field;
    // On 0 the caption, value and caption id keep what the caller had in them.
    if (!ProjectField(n, field)) return 0;
    captionId = static_cast<int>(field.captionId);
    g_customLabelStrings.GetLabel(field.captionId, caption);
    value = field.value;
    return 1;
}

bool HasResultDataFile() {
    return !g_dataFilePath.empty();
}

}  // namespace vh::contourcore
