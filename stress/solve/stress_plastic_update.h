#pragma once
// The stress update of the elasto-plastic models after each solve: an elastic predictor, the part of the
// increment beyond the yield surface, its plastic integration in sub-steps, the state values, the drift
// back to the surface and the apex of the Mohr-Coulomb cone; and their element stiffness.
#include <vector>

#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"
#include "stress/solve/stress_model_routines.h"
#include "stress/solve/stress_plastic_models.h"

namespace vh::stress {

constexpr int kMsgNoReductionFactor =
    2515;  // "Cannot calculate reduction factor during the elasto-plastic ..."
constexpr int kMostPlasticSubsteps = 32;
constexpr int kYielding = 3, kYieldingAtApex = 6;

// The yield and flow gradients the assembly formed at a yielding point of an Elastic-Plastic or
// Strain-Softening material, with the state and material they were formed from. The update of the same
// iteration starts the point's first sub-step from that stress: it takes them up instead of forming them
// again when the state is the same to the bit.
struct PointGradients {
    float stress[4] = {};
    float porePressure = 0;
    int stressType = -1;
    int material = 0;  // 0 when none were formed
    double a[4] = {}, b[4] = {};
    void Keep(const PointStateVector& state, int formedFor, const double yield[4], const double flow[4]);
    bool FormedAt(const PointStateVector& state) const;
};

// What one point's update works with beside its state: one kilopascal in the problem's units, the yield
// tolerance, the iteration of the step, the apex shear of a Mohr-Coulomb material and the gradients the
// assembly formed at the point for its material, if any.
struct PlasticPointSettings {
    double unit = 1;
    double tolerance = 0.1;
    int iteration = 1;
    double apexShear = 0;
    const PointGradients* startGradients = nullptr;
};
double ApexShear(const CurrentMaterialParameters& m, double unit);

// The plastic sub-steps of a trial stress `overshoot` (in stress units) beyond the surface: one per
// kilopascal and one more, at most 32.
int PlasticSubsteps(double overshoot, double unit);

// The fraction of the increment ds from `start` (F = f0) that lies beyond the surface (F = f1 at its end):
// a secant estimate refined by Newton passes until F is within the tolerance. `f1` becomes F where the
// surface was found.
void FindYieldIntersection(const PointStateVector& start, const CurrentMaterialParameters& m,
                           const double ds[4], double f0, double& f1, double tolerance, double& alpha,
                           double unit = 1);

// Moves the stress back along the yield gradient in steps of a hundredth of the drift until the surface is
// crossed, never further from it than it was (Elastic-Plastic and Strain-Softening only).
void CorrectYieldDrift(PointStateVector& state, const CurrentMaterialParameters& m, double& f);

// One point: `state` holds the stress and the state values the iteration started from (updated in place),
// `strain` the point's strain, `de` the iteration's strain increment and `d` the elastic matrix (the
// critical-state models form their own from the point's stress and void ratio).
// `yieldState` is read and set. 0 when the yield intersection cannot be found.
int UpdatePlasticPoint(PointStateVector& state, float strain[4], int& yieldState,
                       const CurrentMaterialParameters& m, const double d[16], const double de[4],
                       const PlasticPointSettings& settings);

constexpr int kMsgNoPreconsolidation = 2221;  // "Preconsolidation pressure is zero."

// The void ratio and the critical-state pressure every point of a Cam-Clay or Modified Cam-Clay element
// starts a run with, from its effective stress and the material's over-consolidation (its OCR and K0, or
// its given preconsolidation pressure). 1, or 0 after message 2221.
int InitCriticalStateModels(const StressJob& job, const StressEquationLayout& layout);

// The routines of the soil models beyond the linear ones, for the assembly and the stress update.
class StressSoilModels final : public StressModelRoutines {
  public:
    // The iteration of the step the driver works on: its first assembles elastic matrices.
    int iteration = 1;
    // Set by the driver once the tangent matrices of a step diverged: the elasto-plastic elements are
    // assembled with their elastic matrices in every iteration from then on.
    bool elasticStiffness = false;

    bool ComputesConcurrently() const override { return true; }
    int Stiffness(const StressJob& job, int e, double* k) override;
    void ReportFailure(const StressJob& job, int e, int code) override;
    int UpdateStresses(const StressJob& job, const StressEquationLayout& layout,
                       const StressStepVectors& vectors, int e) override;

    // Set for the run by the driver, before the assembly and the update read them.
    const StressEquationLayout* layout = nullptr;

    // Called by the driver before each step's assembly: room for the gradients of every point when the
    // run has elasto-plastic elements, none kept from the step before.
    void KeepPointGradients(const StressJob& job);

  private:
    // The entry of point `point`, or none when the driver made no room for the run's points.
    PointGradients* KeptGradients(const StressJob& job, int point);

    std::vector<PointGradients> gradients_;  // by point
};

}  // namespace vh::stress
