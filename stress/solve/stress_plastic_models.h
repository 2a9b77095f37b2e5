#pragma once
// The elasto-plastic soil models at one integration point: the stress invariants with the Lode angle, the
// yield functions of Elastic-Plastic (Mohr-Coulomb, with the suction of phi b and the apex) and
// Strain-Softening, their gradients and the plastic potential, the elasto-plastic matrix, the plastic
// strain of a stress sub-increment and the state values after an update. Every routine takes the point's
// state and the material's parameters as plain values, compression positive, in double precision.
#include "stress/solve/stress_point_state.h"

namespace vh::stress {

struct StressInvariants {
    double p = 0;
    double deviator[4] = {};
    double j2 = 0, j3 = 0;
    double root = 0;  // sqrt(J2)
    double lode = 0;  // 0 in triaxial compression, pi/6 in pure shear, pi/3 in extension
};
StressInvariants ComputeStressInvariants(const double stress[4]);

// The effective stress of the state (the pore pressure off the normal stresses of types 1 and 3).
void EffectiveStressOf(const PointStateVector& state, double stress[4]);

// F (at most 0 inside the surface); `apex` set for a Mohr-Coulomb stress beyond the cone's apex.
// `unit` is one kilopascal in the problem's units: the critical-state models' floors of the mean stress.
double EvaluateYieldFunction(const PointStateVector& state, const CurrentMaterialParameters& m, bool& apex,
                             double unit = 1);
// dF/dstress (the shear entry by the one shear component).
void ComputeYieldGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double a[4],
                          double unit = 1);
// The direction of the plastic strain: the yield gradient, or for a Mohr-Coulomb material whose dilation
// differs from its friction, the plastic potential's.
void ComputeFlowGradient(const PointStateVector& state, const CurrentMaterialParameters& m, double b[4],
                         double unit = 1);
// The yield gradient a and the flow direction b together.
void ComputeYieldAndFlowGradients(const PointStateVector& state, const CurrentMaterialParameters& m,
                                  double a[4], double b[4], double unit = 1);
// Dep = D - (D b)(a^T D) / (a^T D b); false for a model it does not know. The second form takes a and b
// as ComputeYieldAndFlowGradients gave them for the state.
bool FormElastoPlasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                             const double d[16], double dep[16], double unit = 1);
bool FormElastoPlasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                             const double d[16], const double a[4], const double b[4], double dep[16]);
// The plastic strain of the elastic stress sub-increment ds: (a . ds) / (a^T D b) times b. The second
// form takes a and b as ComputeYieldAndFlowGradients gave them for the state.
void ComputePlasticStrainIncrement(const PointStateVector& state, const CurrentMaterialParameters& m,
                                   const double d[16], const double ds[4], double plastic[4],
                                   double unit = 1);
void ComputePlasticStrainIncrement(const PointStateVector& state, const CurrentMaterialParameters& m,
                                   const double d[16], const double a[4], const double b[4],
                                   const double ds[4], double plastic[4]);
// The state values after an update: E and nu (Elastic-Plastic); the accumulated equivalent plastic
// strain (after a plastic update) and the cohesion it leaves (Strain-Softening).
// The critical-state models: the void ratio by the whole strain increment `strain`, and after a plastic
// update the critical-state pressure from it; `yieldState` 3 with the mean stress at most px, else 4.
void UpdateHardeningState(PointStateVector& state, const CurrentMaterialParameters& m,
                          const double plastic[4], bool elastic, const double strain[4] = nullptr,
                          double unit = 1, int* yieldState = nullptr);
double EquivalentPlasticStrain(const double strain[4]);
// The cohesion of a Strain-Softening point after plastic strain eps_p.
double SofteningCohesion(const CurrentMaterialParameters& m, double plasticStrain);

// The critical-state models' mean stress (floored at `unit`) and deviator stress sqrt(3 J2).
void MeanAndDeviatorStress(const double stress[4], double unit, double& p, double& q);
// The isotropic D of a critical-state point: K = (1 + e) p / kappa, E = 3 K (1 - 2 nu).
void FormCriticalStateElasticMatrix(const PointStateVector& state, const CurrentMaterialParameters& m,
                                    double unit, double d[16]);
// F in stress units, which the sub-step count and the tolerance measure: Cam-Clay F p, Modified Cam-Clay
// F / (M^2 p); the others as they are.
double YieldInStressUnits(const PointStateVector& state, const CurrentMaterialParameters& m, double f,
                          double unit);

}  // namespace vh::stress
