#pragma once
// A transport element's matrices over its integration points: dispersion theta D, capacity
// theta + dry density dS/dc, decay of the dissolved phase, Galerkin advection of the Darcy velocity, and on
// its boundary sides the water-flux matrix of the sides water crosses or the exit side's dispersive flux.
// The dispersion and the capacity are the shared scalar integration's, as the thermal matrices are; the
// advection is fe/'s.
#include "fe/element_geometry.h"
#include "transport/solve/transport_job.h"

namespace vh::transport {

struct TransportElementMatrices {
    float dispersion[64];
    float capacity[64];  // consistent: lumped by the assembly and the mass balance
    float decay[64];     // consistent, dissolved phase
    double advection[64];
    double waterFlux[64];  // the sides the seepage water crosses (element without an opened exit side)
    double exit[64];       // the dispersive flux out of an opened "Qd>0" exit side
};

// Why an element's matrices could not be worked out.
enum TransportElementFailure {
    kElementDone = 0,
    kElementArea = 1,  // a zero or negative Jacobian
    kElementZeroWaterContent = 2,
    kElementDiffusionEmpty = 3,  // a diffusion or adsorption function without points
    kElementZeroContributingLength = 4,
};

inline vh::fe::ElementView ElementViewOf(const SolverElement& element) {
    return {element.nodes, element.infinityX, element.infinityY};
}

// The coordinates the integration of element e uses: 8 rows of x, y; an infinite element's relative to the
// pole.
void GetTransportElementCoordinates(const TransportJob& job, int e, float* table);

// The matrices of element e. Records the dispersion coefficients, grid numbers and adsorption slope of its
// points; writes nothing that is not the element's own, so elements are worked out on several threads at
// once. A failure's code; the node a zero contributing length was met at goes to *failedNode.
int IntegrateTransportElement(const TransportJob& job, int e, TransportElementMatrices& m,
                              int* failedNode = nullptr);
// The message of the failure `code` of element e.
void ReportTransportElementFailure(const TransportJob& job, int e, int code, int failedNode);
// The same with the message: 1, or 0 after it.
int ComputeTransportElementMatrices(const TransportJob& job, int e, TransportElementMatrices& m);

// A capacity or decay matrix lumped onto its diagonal, keeping its total: each diagonal term times the sum
// of all terms over the trace; a trace not above 1e-20 in magnitude lumps to the zero matrix.
template <class Real>
void LumpKeepingTotal(Real* m) {
    double total = 0, trace = 0;
    for (int t = 0; t < 64; ++t) total += m[t];
    for (int a = 0; a < 8; ++a) trace += m[9 * a];
    const bool lumps = trace > 1e-20 || trace < -1e-20;
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            if (a != b) m[8 * a + b] = 0;
        }
        m[9 * a] = lumps ? static_cast<Real>(m[9 * a] * (total / trace)) : Real{0};
    }
}

// The decay of the adsorbed phase over element e at the step's mean concentration: dry density times
// the decay constant times S, shared out to the slots (8 values, 0 without adsorption or decay).
void ComputeSorbedDecayVector(const TransportJob& job, int e, double* f);

// The slope of the adsorption function of element e's material between the point's previous and current
// concentrations (shape functions n): the chord, or the tangent where they are too close to tell apart; 0
// without an adsorption function.
float AdsorptionSlope(const TransportJob& job, int e, const float* n);

// The dissolved and adsorbed masses of every element and of the whole system, and the masses of every
// integration point, from the current concentrations.
void ComputeElementMasses(const TransportJob& job);

}  // namespace vh::transport
