/*
 * Connects the project label's kind and view fields to the transport settings through the shared
 * field labels.
 */
#include "transport/define/shell/transport_labels.h"

#include "definecore/scalarfield/field_labels.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

namespace {

// "Advection-Dispersion", "Density-Dependent", "Particle Tracking".
constexpr int kKindNameFirst = 1850;

}  // namespace

bool TransportProjectLabelField(const TransportSettings& s, int n, vh::definecore::ProjectLabelField& out) {
    // The kind code is an offset: code 1 gives string 1851.
    return vh::definecore::FieldProjectLabelField(n, out, kKindNameFirst + TransportKindCode(s.transportKind),
                                                  s.analysisView);
}

void InstallTransportLabels(vh::definecore::ProblemState& problem) {
    // The callback holds a reference and reads the settings at each call, so later changes show
    // without installing again.
    vh::definecore::InstallFieldLabels({}, [&problem](int n, vh::definecore::ProjectLabelField& out) {
        return TransportProjectLabelField(TransportPart(problem).settings, n, out);
    });
}

}  // namespace vh::transport
