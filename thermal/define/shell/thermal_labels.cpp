#include "thermal/define/shell/thermal_labels.h"

#include "definecore/scalarfield/field_labels.h"
#include "thermal/define/problem/thermal_current_problem.h"

namespace vh::thermal {

bool ThermalProjectLabelField(int n, vh::definecore::ProjectLabelField& out) {
    const ThermalSettings& s = CurrentThermalSettings();
    return vh::definecore::FieldProjectLabelField(n, out, s.analysisKind == kThermalTransient ? 1841 : 1840,
                                                  s.analysisView);
}

// The thermal material has no captions of its own in the element information's customisable places.
void InstallThermalLabels() {
    vh::definecore::InstallFieldLabels({}, ThermalProjectLabelField);
}

}  // namespace vh::thermal
