#include "transport/define/shell/transport_labels.h"

#include "definecore/scalarfield/field_labels.h"
#include "transport/define/problem/transport_current_problem.h"

namespace vh::transport {

namespace {

// "Advection-Dispersion", "Density-Dependent", "Particle Tracking".
constexpr int kKindNameFirst = 1850;

}  // namespace

bool TransportProjectLabelField(int n, vh::definecore::ProjectLabelField& out) {
    const TransportSettings& s = CurrentTransportSettings();
    return vh::definecore::FieldProjectLabelField(n, out, kKindNameFirst + TransportKindCode(s.transportKind),
                                                  s.analysisView);
}

void InstallTransportLabels() {
    vh::definecore::InstallFieldLabels({}, TransportProjectLabelField);
}

}  // namespace vh::transport
