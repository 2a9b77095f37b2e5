#include "thermal/define/shell/thermal_labels.h"

#include <vector>

#include "framework/labels/custom_label_strings.h"
#include "platform/base/string_table.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;

namespace vh::thermal {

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

int AnalysisTypeString(int kind) {
    return kind == kThermalTransient ? 1841 : 1840;
}

int AnalysisViewString(int view) {
    switch (view) {
        case kThermalViewTwoDimensional:
            return 1842;
        case kThermalViewAxisymmetric:
            return 1843;
        default:
            return 1844;
    }
}

}  // namespace

bool ThermalProjectLabelField(int n, ProjectLabelField& out) {
    if (CommonProjectLabelField(n, out)) return true;
    const ThermalSettings& s = CurrentThermalSettings();
    if (n == 6) {
        out.captionId = kAnalysisTypeCaption;
        out.value = vh::LoadResString(AnalysisTypeString(s.analysisKind));
        return true;
    }
    if (n == 7) {
        out.captionId = kAnalysisViewCaption;
        out.value = vh::LoadResString(AnalysisViewString(s.analysisView));
        return true;
    }
    return false;
}

void InstallThermalLabels() {
    std::vector<unsigned> ids(kCustomisablePositions, 0);
    for (const Placed& p : kCustomisable) ids[static_cast<std::size_t>(p.position - 1)] = p.id;
    g_customLabelStrings.SetCustomisableIds(std::move(ids));
    SetProjectLabelFieldSource({ThermalProjectLabelField, kSeparatorString});
}

}  // namespace vh::thermal
