/*
 * Builds an element's conductivity matrix and, in a transient run, its heat capacity matrix by
 * handing the shared scalar integration an object that supplies the properties at each integration
 * point. In assembly those properties are evaluated from the nodal temperatures and recorded in
 * the job; with stored properties the same path reads the records back, so an evaluation must have
 * come first. Each evaluation yields two capacities: the charged one, which is recorded, and the
 * solved one, which may be higher to steady the iterations. The slope and swing history behind the
 * second lives in the run's per-point arrays, which the transient driver clears at every step.
 */
#include "thermal/solve/thermal_element_matrices.h"

#include <algorithm>
#include <cmath>

#include "fe/conductivity_tensor.h"
#include "fe/interpolation.h"
#include "fe/scalar_integration.h"
#include "numerics/function_spline.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "thermal/solve/thermal_messages.h"

using namespace vh::fe;

namespace vh::thermal {

namespace {

float Evaluate(const SolverFunction& f, float x) {
    return vh::numerics::EvaluateFunctionSpline(f.points.data(), static_cast<int>(f.points.size()), x);
}
float Slope(const SolverFunction& f, float x) {
    return vh::numerics::EvaluateFunctionSplineDerivative(f.points.data(), static_cast<int>(f.points.size()),
                                                          x);
}
// Holds a value read off a fitted curve to 0..1, so that a reading of 1.03 counts as fully
// unfrozen and -0.02 as fully frozen.
float Fraction(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

void TensorOf(const SolverMaterial& material, float k, float* d) {
    FillConductivityTensor(d, k, material.ratio, material.direction);
}

// Serves one integration of one element. When evaluating, Tensor has to run before Capacity at the
// same point, because it saves the earlier temperature that Capacity needs from lastIterate_.
class ThermalPointProperties final : public PointProperties {
  public:
    ThermalPointProperties(const ThermalJob& job, int e, PointSource source)
        : job_(job),
          e_(e),
          source_(source),
          material_(job.problem.materials[job.problem.elements[e].material - 1]) {}

    bool Tensor(int g, const float* n, float* d) override {
        if (source_ == PointSource::kStored) {
            TensorOf(material_, job_.PointValue(e_, kPointConductivity, g), d);
            return true;
        }
        const ThermalProblem& p = job_.problem;
        const ThermalRunState& run = job_.run;
        float tc = 0, tp = 0;
        PointTemperatures(job_, e_, n, tc, tp);
        // A time step takes its conductivity at the middle of its interval: from 2 to -4 degrees
        // it is read at -1. A steady run uses the current temperature alone, since its previous
        // one is just the last iteration's.
        const float t = job_.Transient() ? (tp + tc) * 0.5f : tc;
        // In the first iteration up to the start step the conductivity already recorded at the
        // point is used in place of the function's; from the second iteration on, the function
        // takes over.
        const bool fromInitialFile =
            run.initialFilesState == 2 && run.iteration == 1 && run.currentStep <= run.startStep;
        const float k = fromInitialFile
                            ? job_.PointValue(e_, kPointConductivity, g)
                            : Evaluate(p.conductivityFunctions[material_.conductivityFunction - 1], t);
        TensorOf(material_, k, d);
        job_.PointValue(e_, kPointConductivity, g) = k;
        // The old record must be saved before the next line overwrites it, or the change since the
        // last iteration would come out as 0.
        lastIterate_[g] = job_.PointValue(e_, kPointTemperature, g);
        job_.PointValue(e_, kPointTemperature, g) = tc;
        return true;
    }
    bool Capacity(int g, const float* n, float& c) override {
        if (source_ == PointSource::kStored) {
            c = job_.PointValue(e_, kPointHeatCapacity, g);
            return true;
        }
        const IterationCapacity capacity = ComputeHeatCapacity(job_, e_, g, n, lastIterate_[g]);
        if (capacity.charged == -1.0f) return false;
        c = capacity.solved;
        // The solved slope is at least the charged one and both capacities share the same sensible
        // part, so a difference here means the solved capacity is the higher.
        if (capacity.solved != capacity.charged) capacityAhead_ = true;
        return true;
    }
    bool CapacityAhead() const { return capacityAhead_; }

  private:
    const ThermalJob& job_;
    int e_;
    PointSource source_;
    const SolverMaterial& material_;
    bool capacityAhead_ = false;
    float lastIterate_[vh::fe::kMaxIntegrationPoints] = {};  // each point's temperature one iteration back
};

}  // namespace

void StoredConductivityTensor(const ThermalJob& job, int e, int g, float* d) {
    const ThermalProblem& p = job.problem;
    TensorOf(p.materials[p.elements[e].material - 1], job.PointValue(e, kPointConductivity, g), d);
}

void PointTemperatures(const ThermalJob& job, int e, const float* n, float& current, float& previous) {
    const SolverElement& element = job.problem.elements[e];
    double c = 0, p = 0;
    // Slots with a node number of 0 or less are empty and add nothing; the sums run in double to
    // limit rounding before the result is narrowed.
    for (int k = 0; k < 8; ++k) {
        const int node = element.nodes[k];
        if (node <= 0) continue;
        const NodeTemperature& t = job.problem.temperatures[static_cast<std::size_t>(node - 1)];
        c += static_cast<double>(n[k]) * t.current;
        p += static_cast<double>(n[k]) * t.previous;
    }
    current = static_cast<float>(c);
    previous = static_cast<float>(p);
}

void GetThermalElementCoordinates(const ThermalJob& job, int e, float* table) {
    const ThermalProblem& p = job.problem;
    // The view steps through the node records by their size, reading x and y in place; an empty
    // table gives null pointers instead of an address formed from null.
    const SolverNode* first = p.nodes.data();
    const NodeTableView nodes{{first ? &first->x : nullptr, sizeof(SolverNode)},
                              {first ? &first->y : nullptr, sizeof(SolverNode)}};
    vh::fe::GetElementNodeCoordinates(ElementViewOf(p.elements[e]), nodes, p.poleX, p.poleY, table);
}

PointCapacity HeatCapacityAt(const ThermalJob& job, int e, float tc, float tp, bool latent) {
    const ThermalProblem& p = job.problem;
    const SolverMaterial& material = p.materials[p.elements[e].material - 1];
    float slope = 0;
    if (tc != tp && latent && material.unfrozenFunction != 0) {
        const SolverFunction& unfrozen = p.unfrozenFunctions[material.unfrozenFunction - 1];
        const float d = tc - tp;
        // The interval is judged against the mean magnitude of its ends. From -10 to -10.05 it is
        // about 0.005, so the tangent at the middle is used, where a chord would divide two nearly
        // equal readings. From 1 to -1 it is 2, so the chord is used: with fractions 1.0 and 0.2
        // the slope is -0.8 / -2 = 0.4. The ends differ here, so they are not both 0 and the mean
        // is not 0.
        const float relative = std::fabs(d) / ((std::fabs(tp) + std::fabs(tc)) * 0.5f);
        slope = relative <= 0.01f ? Slope(unfrozen, (tp + tc) * 0.5f)
                                  : (Fraction(Evaluate(unfrozen, tc)) - Fraction(Evaluate(unfrozen, tp))) / d;
    }
    // Only the slope over this interval: a larger one kept from earlier iterations of the step (whose
    // overshoot makes the largest) would charge more latent heat than the water gives off.
    slope = std::max(slope, 0.0f);
    const float latentTerm = slope > 1e-10f ? p.latentHeat * slope * material.waterContent : 0.0f;
    // The sensible part follows the temperature at the start of the step, so it stays the same
    // through the step's iterations even when the point crosses the phase-change temperature.
    return {slope, latentTerm +
                       (tp > p.phaseChangeTemperature ? material.unfrozenCapacity : material.frozenCapacity)};
}

IterationCapacity ComputeHeatCapacity(const ThermalJob& job, int e, int g, const float* n,
                                      float lastIterate) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const SolverMaterial& material = p.materials[p.elements[e].material - 1];
    if (!HasUnfrozenFunction(job, e)) {
        job.Message(kMsgNoUnfrozenFunction);
        return {-1.0f, -1.0f};
    }
    const SolverFunction& unfrozen = p.unfrozenFunctions[material.unfrozenFunction - 1];
    float tc = 0, tp = 0;
    PointTemperatures(job, e, n, tc, tp);
    // The phase flags, slopes, last changes and swing marks share this flat index: the element's
    // offset plus the point's number within it.
    const std::size_t point = static_cast<std::size_t>(run.gaussOffsets[e] + g);
    uint8_t& flag = run.phaseFlags[point];
    const float tf = p.phaseChangeTemperature;
    const bool latent = flag != kNoPhaseChange || run.phaseStage == kRegionEstablished;
    const PointCapacity charged = HeatCapacityAt(job, e, tc, tp, latent);
    // A point flagged as thawing but now below the phase-change temperature, or freezing but above
    // it, loses its flag. This iteration's latent heat was decided above and is not affected; the
    // cleared flag tells once the stage is no longer the established one, when the flag alone
    // decides.
    if (run.phaseStage == kRegionEstablished &&
        ((flag == kThawing && tc < tf) || (flag == kFreezing && tc > tf)))
        flag = kNoPhaseChange;
    float& maxSlope = run.maxSlope[point];
    if (latent) {
        // The slope between this iteration's temperature and the last one's, so that the next solution
        // cannot jump back across the water's freezing range it just crossed.
        const float change = tc - lastIterate;
        float slope = charged.slope;
        if (change != 0)
            slope = std::max(
                slope,
                (Fraction(Evaluate(unfrozen, tc)) - Fraction(Evaluate(unfrozen, lastIterate))) / change);
        // A point that has turned back in this step swings about the freezing range, where the slope of
        // two temperatures on one side of it is nearly 0: solving with that slope sends it across again,
        // and the step cycles for all its iterations. Such a point lets its slope fall by half an iteration
        // at most, which damps the swing, yet leaves a point that has settled off the range to the slope
        // it really has within a few iterations.
        float& lastChange = run.lastChange[point];
        if ((change > 0 && lastChange < 0) || (change < 0 && lastChange > 0)) run.swinging[point] = 1;
        // An iteration without change keeps the last real movement, so that a reversal after a
        // pause is still noticed.
        if (change != 0) lastChange = change;
        // At a swinging point a slope of 0.8 followed by readings of 0.1 is solved with as 0.4,
        // 0.2 and then 0.1. Elsewhere the new slope applies at once.
        maxSlope = run.swinging[point] ? std::max(slope, 0.5f * maxSlope) : slope;
    }
    job.PointValue(e, kPointUnfrozenWater, g) = Fraction(Evaluate(unfrozen, tc)) * material.waterContent;
    job.PointValue(e, kPointUnfrozenSlope, g) = charged.slope * material.waterContent;
    // The charged capacity is recorded, not the solved one, so that later reads of the stored
    // properties account for the heat really exchanged and not for the extra that steadies the
    // iterations.
    job.PointValue(e, kPointHeatCapacity, g) = charged.capacity;
    return {charged.capacity, latent ? SolvingCapacity(job, e, tp, maxSlope) : charged.capacity};
}

// Must keep the same latent threshold and the same choice of sensible part as HeatCapacityAt;
// otherwise the two capacities would differ at points where their slopes agree, and the element
// would be reported as ahead.
float SolvingCapacity(const ThermalJob& job, int e, float tp, float slope) {
    const ThermalProblem& p = job.problem;
    const SolverMaterial& material = p.materials[p.elements[e].material - 1];
    const float latentTerm = slope > 1e-10f ? p.latentHeat * slope * material.waterContent : 0.0f;
    return latentTerm + (tp > p.phaseChangeTemperature ? material.unfrozenCapacity : material.frozenCapacity);
}

bool HasUnfrozenFunction(const ThermalJob& job, int e) {
    const ThermalProblem& p = job.problem;
    const SolverMaterial& material = p.materials[p.elements[e].material - 1];
    // Function numbers count from 1, with 0 for none; a function that exists but has no points
    // counts as missing too.
    return material.unfrozenFunction != 0 &&
           !p.unfrozenFunctions[material.unfrozenFunction - 1].points.empty();
}

void ReportThermalElementArea(const ThermalJob& job, int e) {
    const bool infinite = IsInfiniteElement(ElementViewOf(job.problem.elements[e]));
    const int id = infinite ? kMsgInfiniteElementArea : kMsgFiniteElementArea;
    // The text inserted is the element's number, counted from 1, followed by the string whose id
    // comes right after the message's, so the two ids must stay adjacent.
    job.Message(id, vh::Format("%d", e + 1) + vh::LoadResString(id + 1));
}

int ComputeThermalElementMatrices(const ThermalJob& job, int e, float* k, float* m, PointSource source,
                                  bool* capacityAhead) {
    const IntegrationResult result = IntegrateThermalElement(job, e, k, m, source, capacityAhead);
    // Only a bad Jacobian is reported here; a missing unfrozen water function has already given
    // its message in ComputeHeatCapacity.
    if (result == IntegrationResult::kBadJacobian) ReportThermalElementArea(job, e);
    return result == IntegrationResult::kDone ? 1 : 0;
}

IntegrationResult IntegrateThermalElement(const ThermalJob& job, int e, float* k, float* m,
                                          PointSource source, bool* capacityAhead) {
    const ThermalProblem& p = job.problem;
    const SolverElement& element = p.elements[e];
    float coordinates[16];
    GetThermalElementCoordinates(job, e, coordinates);
    ScalarElement integrated;
    integrated.view = ElementViewOf(element);
    integrated.coordinates = coordinates;
    integrated.pointCount = element.integrationOrder;
    integrated.thickness = element.thickness;
    integrated.axisymmetric = p.view == kAxisymmetric;
    integrated.withCapacity = job.Transient();
    ThermalPointProperties properties(job, e, source);
    const IntegrationResult result = IntegrateScalarElement(integrated, properties, k, m);
    // The caller's flag is written only on success, so after a failure it keeps its earlier value.
    // With stored properties it is set to false.
    if (result == IntegrationResult::kDone && capacityAhead) *capacityAhead = properties.CapacityAhead();
    return result;
}

}  // namespace vh::thermal
