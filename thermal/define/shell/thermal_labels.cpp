#include "thermal/define/shell/thermal_labels.h"

#include "definecore/scalarfield/field_labels.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

bool ThermalProjectLabelField(const ThermalSettings& s, int n, vh::definecore::ProjectLabelField& out) {
    return vh::definecore::FieldProjectLabelField(n, out, s.analysisKind == kThermalTransient ? 1841 : 1840,
                                                  s.analysisView);
}

// The thermal material has no captions of its own in the element information's customisable places.
void InstallThermalLabels(vh::definecore::ProblemState& problem) {
    vh::definecore::InstallFieldLabels({}, [&problem](int n, vh::definecore::ProjectLabelField& out) {
        return ThermalProjectLabelField(ThermalPart(problem).settings, n, out);
    });
}

}  // namespace vh::thermal
