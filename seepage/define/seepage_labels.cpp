#include "seepage/define/seepage_labels.h"

#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/labels/custom_label_strings.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_settings.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCustomisablePositions = 82;
constexpr unsigned kAnalysisTypeCaption = 1803;
constexpr unsigned kAnalysisViewCaption = 1804;
constexpr unsigned kSeparatorString = 1900;

struct Placed {
    int position;
    unsigned id;
};

// Element information captions, the project label's field captions and its separator; the positions
// between are kept free as the drawing files number them.
constexpr Placed kCustomisable[] = {
    {1, 470},
    {2, 471},
    {3, 472},
    {4, 473},
    {5, 474},
    {6, 475},
    {7, 476},
    {8, 477},
    {9, 478},
    {10, 479},
    {12, 480},
    {60, 1798},
    {61, 1799},
    {62, 1800},
    {63, 1801},
    {64, 1802},
    {65, 1803},
    {66, 1804},
    {71, kSeparatorString},
};

int AnalysisViewString(int view) {
    switch (view) {
        case kViewTwoDimensional:
            return 1842;
        case kViewAxisymmetric:
            return 1843;
        default:
            return 1844;
    }
}

}  // namespace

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
    if (vh::definecore::CommonProjectLabelField(n, out)) return true;
    if (n == 6) {
        out.captionId = kAnalysisTypeCaption;
        out.value = vh::LoadResString(AnalysisTypeString(g_analysisKind));
        return true;
    }
    if (n == 7) {
        out.captionId = kAnalysisViewCaption;
        out.value = vh::LoadResString(AnalysisViewString(g_analysisView));
        return true;
    }
    return false;
}

void InstallSeepageLabels() {
    std::vector<unsigned> ids(kCustomisablePositions, 0);
    for (const Placed& p : kCustomisable) ids[static_cast<std::size_t>(p.position - 1)] = p.id;
    vh::definecore::g_customLabelStrings.SetCustomisableIds(std::move(ids));
    vh::definecore::SetProjectLabelFieldSource({SeepageProjectLabelField, kSeparatorString});
}

}  // namespace vh::seepage
