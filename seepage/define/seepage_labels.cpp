#include "seepage/define/seepage_labels.h"

#include "definecore/scalarfield/field_labels.h"
#include "seepage/define/problem/seepage_settings.h"

namespace vh::seepage {

int AnalysisTypeString(int kind) {
    switch (kind) {
        case kAnalysisSteadyState:
            return 1840;
        case kAnalysisTransient:
            return 1841;
        case kAnalysisConsolidation:
            return 1845;
        default:
            return 1846;
    }
}

bool SeepageProjectLabelField(int n, vh::definecore::ProjectLabelField& out) {
    return vh::definecore::FieldProjectLabelField(n, out, AnalysisTypeString(g_analysisKind), g_analysisView);
}

// The conductivity ratio and direction of the element information are the seepage material's own.
void InstallSeepageLabels() {
    vh::definecore::InstallFieldLabels({{7, 476}, {8, 477}}, SeepageProjectLabelField);
}

}  // namespace vh::seepage
