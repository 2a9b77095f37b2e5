#pragma once
// What the soil models are handed at an integration point: the point's state, the material's parameters in
// the order the models read them, and the small services every model shares (the pore pressure an
// increment generates, the in-plane principal stresses, the state values a run starts from).
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

// A material's stress type (its parameter type): 1 and 3 effective (the pore pressure is taken off the
// normal stresses before any criterion; 1 also takes its pore-pressure change from the coupled
// consolidation), 2 generates pore pressure through the B and A parameters, 0 total stress without
// pore-pressure change.
constexpr int kTotalStressType = 0;
constexpr int kEffectiveStressType = 1;
constexpr int kUndrainedParameterStressType = 2;
constexpr int kEffectiveUndrainedStressType = 3;

struct PointStateVector {
    float stress[4] = {};  // total stress x, y, z, xy
    float porePressure = 0;
    float state1 = 0, state2 = 0;
    int stressType = 0;
};

// A material's parameters by slot, slot n (1 to 14) in values[n - 1]; unused slots are 0.
//   1 Linear-Elastic: E, nu.
//   2 Anisotropic-Elastic: E1, E2, G2, nu1, nu2, cos and sin of the angle of direction 1.
//   3 Nonlinear-Elastic: initial E, loading K, bulk K, atmospheric pressure, cohesion, constant nu, loading
//     exponent n, bulk exponent m, Rf, unloading Kur, cos and sin of phi, minimum nu, tan of phi b.
//   4 Elastic-Plastic: E, nu, cohesion, phi (radians), cos and sin of phi, tan of phi b, the dilation angle
//     (radians), its cos and sin.
//   5 Strain-Softening: E, nu, peak cohesion, softening rate, residual cohesion, the plastic strain at which
//     the residual cohesion is reached.
//   6, 7 Cam-Clay and Modified Cam-Clay: kappa, lambda, gamma, M, nu, over-consolidation ratio.
//   8 Slip Surface: normal stiffness Kn, shear stiffness Kt.
struct CurrentMaterialParameters {
    float values[14] = {};
    int model = 0;
    float Slot(int n) const { return values[n - 1]; }
};

// The state of point `point`: its total stress, pore pressure, state values and the stress type.
PointStateVector BuildPointState(const StressPointArrays& points, const float stress[4], float porePressure,
                                 int point, int stressType);

// The stress the criteria see (the pore pressure off the normal stresses for types 1 and 3) and the pore
// pressure; returns the stress type.
int GetEffectiveStress(const PointStateVector& state, float stress[4], float& porePressure);

// Material `number` (1-based) of the problem by slot. 1, or 0 for a model above 8 (model 0: every slot 0).
int LoadMaterialParameters(const StressProblem& problem, int number, CurrentMaterialParameters& parameters);

// The state values a run starts from at the points of every active element: E and nu (models 1 and 4), Kn
// and Kt (model 8), no plastic strain and the peak cohesion (model 5). The other models set their own.
int InitializeModelState(const StressJob& job, const StressEquationLayout& layout);

// The change of the pore pressure at point `point` (its index in the run's arrays) of element `element`
// (0-based) brought by the stress change `change` from `start`. Type 2 also adds it to the point's pore
// pressure and excess pore pressure; type 1 returns the coupled consolidation's change.
float ComputePorePressureChange(const StressJob& job, const float start[4], const float change[4],
                                int element, int point, int stressType);

// The major and minor in-plane principal stresses of (x, y, xy); z takes no part.
void ComputePrincipalStresses(const float stress[4], float& s1, float& s3);
float ComputePrincipalDifference(const float stress[4], float& s1, float& s3);

inline void MakeIsotropicVector(float v, float vector[4]) {
    vector[0] = vector[1] = vector[2] = v;
    vector[3] = 0;
}

}  // namespace vh::stress
