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
    return false;
}

}  // namespace

void InstallResultProjectFields() {
    SetProjectLabelFieldSource(ProjectLabelFieldSource{ProjectField});
}

int GetResultProjectField(int n, std::string& caption, std::string& value, int& captionId) {
    ProjectLabelField field;
    if (!ProjectField(n, field)) return 0;
    captionId = static_cast<int>(field.captionId);
    g_customLabelStrings.GetLabel(field.captionId, caption);
    value = field.value;
    return 1;
}

bool GetResultElementCentroid(int elementNumber, float& x, float& y) {
    const std::vector<ResultElement>& elements = g_resultProblem.elements;
    const std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    if (elementNumber < 1 || elementNumber > static_cast<int>(elements.size())) return false;
    const ResultElement& e = elements[elementNumber - 1];
    const int corners = e.nodes[2] == 0 ? 2 : e.nodes[3] == 0 ? 3 : 4;
    double sx = 0, sy = 0;
    for (int i = 0; i < corners; ++i) {
        const int n = e.nodes[i];
        if (n < 1 || n > static_cast<int>(nodes.size())) return false;
        sx += nodes[n - 1].x;
        sy += nodes[n - 1].y;
    }
    x = static_cast<float>(sx / corners);
    y = static_cast<float>(sy / corners);
    return true;
}

void GetGaussPointLocal(int point, float& s, float& t, int rule) {
    static constexpr float a = 0.57735027f;
    static constexpr float b = 0.77459667f;
    static constexpr float kFour[8][2] = {{a, a}, {-a, a}, {-a, -a}, {a, -a},
                                          {0, a}, {-a, 0}, {0, -a},  {a, 0}};
    static constexpr float kNine[9][2] = {{b, b},  {-b, b}, {-b, -b}, {b, -b}, {0, b},
                                          {-b, 0}, {0, -b}, {b, 0},   {0, 0}};
    if (rule == 4 && point >= 0 && point < 8) {
        s = kFour[point][0];
        t = kFour[point][1];
    } else if (rule == 9 && point >= 0 && point < 9) {
        s = kNine[point][0];
        t = kNine[point][1];
    }
}

bool HasResultDataFile() {
    return !g_dataFilePath.empty();
}

}  // namespace vh::contourcore
