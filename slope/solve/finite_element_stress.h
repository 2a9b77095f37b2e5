#pragma once
// The finite-element stress method: the factor of safety of a trial surface from the stresses the stress
// program computed, Σ strength / Σ mobilised shear over the slice bases, without iteration.
#include <atomic>
#include <vector>

#include "slope/solve/base_stress_source.h"
#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/slice_analysis.h"
#include "slope/solve/slice_record.h"
#include "slope/solve/solver_messages.h"

namespace vh::slope {

// Normal and shear stress on a plane through the base, by the Mohr-circle rotation of (σx, σy, τxy).
struct BaseStress {
    float normal = 0;  // σn, compression as the stress file gives it
    float shear = 0;   // τ
};

// The stresses rotated to a slice base of angle `alphaDegrees` (signed for the direction of movement):
// the plane is turned by α − 90° for a slope moving from right to left (directionSign > 0), by 90° − α
// otherwise.
BaseStress RotateStressToBase(const PointStresses& stresses, float alphaDegrees, float directionSign);

// The stresses at the centre of a slice base and the forces they give on it: N = σn·β and S = τ·β, S
// turned round for a slope moving from right to left. The element search starts at the element that held
// the previous point (problem.lastFoundElement).
struct SliceBaseForces {
    PointStresses stresses;
    float normal = 0;  // N
    float shear = 0;   // S
};

SliceBaseForces InterpolateBaseStress(SlopeSolverProblem& problem, const SliceState& slice,
                                      SlopeMessageSink& messages);

// The stress field as the slice analysis asks for it: the element search state and the message that a base
// lies outside the mesh live in the problem.
class MeshBaseStressSource : public BaseStressSource {
  public:
    MeshBaseStressSource(SlopeSolverProblem& problem, SlopeMessageSink& messages)
        : problem_(problem), messages_(messages) {}
    float BaseNormalForce(const SliceState& slice) override;

  private:
    SlopeSolverProblem& problem_;
    SlopeMessageSink& messages_;
};

// The base strength T of a slice against the normal force N: with the unsaturated form where the pore-water
// pressure is negative.
float FiniteElementBaseStrength(const SliceState& slice, float normal);

// Results of SolveFiniteElementStressMethod.
constexpr int kStressMethodStopped = 0;
constexpr int kStressMethodDone = 1;
constexpr int kStressMethodNoSolution = 2;  // Σ S vanishes

// The factor of safety of the analysed slices of one surface: `factor` = Σ T / Σ S. With `records` (the
// slice-force pass) every slice's stress block is filled as well; `records` must hold one record per slice.
// `running` is polled before every slice; when it reads false the method returns kStressMethodStopped.
int SolveFiniteElementStressMethod(SlopeSolverProblem& problem, const SurfaceAnalysis& analysis,
                                   SlopeMessageSink& messages, float& factor,
                                   std::vector<SliceRecord>* records = nullptr,
                                   const std::atomic<bool>* running = nullptr);

}  // namespace vh::slope
