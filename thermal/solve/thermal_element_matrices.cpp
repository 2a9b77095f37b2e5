#include "thermal/solve/thermal_element_matrices.h"

#include <algorithm>
#include <cmath>

#include "fe/scalar_integration.h"
#include "numerics/function_spline.h"
#include "platform/base/format.h"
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
float Fraction(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

void TensorOf(const SolverMaterial& material, float k, float* d) {
    const float ky = material.ratio * k;
    d[0] = k;
    d[3] = ky;
    d[1] = d[2] = 0;
    if (static_cast<int>(material.direction) != 0) {
        const double a = material.direction * 3.14159265358979 / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        d[0] = c * c * k + s * s * ky;
        d[3] = s * s * k + c * c * ky;
        d[1] = d[2] = c * s * (k - ky);
    }
}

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
        const float t = job_.Transient() ? (tp + tc) * 0.5f : tc;
        const bool fromInitialFile =
            run.initialFilesState == 2 && run.iteration == 1 && run.currentStep <= run.startStep;
        const float k = fromInitialFile
                            ? job_.PointValue(e_, kPointConductivity, g)
                            : Evaluate(p.conductivityFunctions[material_.conductivityFunction - 1], t);
        TensorOf(material_, k, d);
        job_.PointValue(e_, kPointConductivity, g) = k;
        job_.PointValue(e_, kPointTemperature, g) = tc;
        return true;
    }
    bool Capacity(int g, const float* n, float& c) override {
        c = source_ == PointSource::kStored ? job_.PointValue(e_, kPointHeatCapacity, g)
                                            : ComputeHeatCapacity(job_, e_, g, n);
        return c != -1.0f;
    }

  private:
    const ThermalJob& job_;
    int e_;
    PointSource source_;
    const SolverMaterial& material_;
};

}  // namespace

void PointTemperatures(const ThermalJob& job, int e, const float* n, float& current, float& previous) {
    const SolverElement& element = job.problem.elements[e];
    double c = 0, p = 0;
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
    const SolverNode* first = p.nodes.data();
    const NodeTableView nodes{{first ? &first->x : nullptr, sizeof(SolverNode)},
                              {first ? &first->y : nullptr, sizeof(SolverNode)}};
    vh::fe::GetElementNodeCoordinates(ElementViewOf(p.elements[e]), nodes, p.poleX, p.poleY, table);
}

float ComputeHeatCapacity(const ThermalJob& job, int e, int g, const float* n) {
    const ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    const SolverMaterial& material = p.materials[p.elements[e].material - 1];
    if (material.unfrozenFunction == 0 || p.unfrozenFunctions[material.unfrozenFunction - 1].points.empty()) {
        job.Message(kMsgNoUnfrozenFunction);
        return -1.0f;
    }
    const SolverFunction& unfrozen = p.unfrozenFunctions[material.unfrozenFunction - 1];
    float tc = 0, tp = 0;
    PointTemperatures(job, e, n, tc, tp);
    const float uc = Fraction(Evaluate(unfrozen, tc));
    const float up = Fraction(Evaluate(unfrozen, tp));
    const std::size_t point = static_cast<std::size_t>(run.gaussOffsets[e] + g);
    uint8_t& flag = run.phaseFlags[point];
    const float tf = p.phaseChangeTemperature;

    float slope = 0;
    if (tc != tp && (flag != kNoPhaseChange || run.phaseStage == kRegionEstablished)) {
        const float d = tc - tp;
        const float relative = std::fabs(d) / ((std::fabs(tp) + std::fabs(tc)) * 0.5f);
        slope = relative <= 0.01f ? Slope(unfrozen, (tp + tc) * 0.5f) : (uc - up) / d;
    }
    if (run.phaseStage == kRegionEstablished &&
        ((flag == kThawing && tc < tf) || (flag == kFreezing && tc > tf)))
        flag = kNoPhaseChange;
    // Only the slope over this iteration's interval: a larger one kept from earlier iterations of the
    // step (whose overshoot makes the largest) would charge more latent heat than the water gives off.
    slope = std::max(slope, 0.0f);
    const float latent = slope > 1e-10f ? p.latentHeat * slope * material.waterContent : 0.0f;
    const float c = latent + (tp > tf ? material.unfrozenCapacity : material.frozenCapacity);
    job.PointValue(e, kPointUnfrozenWater, g) = uc * material.waterContent;
    job.PointValue(e, kPointUnfrozenSlope, g) = slope * material.waterContent;
    job.PointValue(e, kPointHeatCapacity, g) = c;
    return c;
}

int ComputeThermalElementMatrices(const ThermalJob& job, int e, float* k, float* m, PointSource source) {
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
    switch (IntegrateScalarElement(integrated, properties, k, m)) {
        case IntegrationResult::kDone:
            return 1;
        case IntegrationResult::kBadJacobian: {
            const bool infinite = IsInfiniteElement(integrated.view);
            job.Message(infinite ? kMsgInfiniteElementArea : kMsgFiniteElementArea, vh::Format("%d", e + 1));
            return 0;
        }
        case IntegrationResult::kPropertyStopped:
            break;
    }
    return 0;
}

}  // namespace vh::thermal
