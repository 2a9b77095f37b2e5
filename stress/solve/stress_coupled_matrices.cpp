/*
 * Forms the stiffness, coupling and storage blocks of each active element by numerical
 * integration, reorders them into one matrix and has the shared assembler add it to the system.
 * Two further routines carry pore pressures from the integration points to the nodes and back. The
 * block routines share the run's per-point tables: the displacement-pressure coupling stores the
 * suction modulus of each unsaturated point, and the other two blocks read it, so for an element
 * that coupling has to be formed first. A failure already told to the user travels up without a
 * second message.
 */
#include "stress/solve/stress_coupled_matrices.h"

#include <algorithm>
#include <new>

#include "fe/element_kernel.h"
#include "fe/interpolation.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_structural_elements.h"

namespace vh::stress {

namespace {

// Two displacements and one pressure for each of the 8 node slots; these are also the row lengths
// by which the flat blocks are indexed.
constexpr int kDisplacements = 16;
constexpr int kPressures = 8;
constexpr double kVolumetric[4] = {1, 1, 1, 0};  // m: the strain components that change the volume

// Elements are counted from 0 here but material numbers from 1, and the number must name an entry
// of the table, as it is used directly as an index.
const StressSolverMaterial& MaterialOf(const StressProblem& problem, int e) {
    return problem
        .materials[static_cast<std::size_t>(problem.elements[static_cast<std::size_t>(e)].material - 1)];
}

// Only the models with an elastic skeleton take suction: their points may be unsaturated.
bool TakesSuction(int model) {
    return model == kLinearElastic || model == kAnisotropicElastic || model == kNonlinearElastic;
}

// What the three block routines take at each integration point of an element.
struct CoupledPoint {
    vh::fe::StrainPoint strain;
    double weight = 0;   // the point's volume
    int index = 0;       // in the per-point tables
    float pressure = 0;  // the mean of the present pore pressure and the one the iteration started from
    bool unsaturated = false;
};

// Calls `at` for every integration point of element e; 1, or 0 when the run was stopped, a Jacobian is
// not positive (after 2330) or `at` returned 0.
template <class At>
int ForEachCoupledPoint(const StressJob& job, const StressEquationLayout& layout, int e, At&& at) {
    // The stop request is looked at once per element; an element already begun runs through all
    // its points.
    if (!job.Active()) return 0;
    const StressProblem& problem = job.problem;
    const StressPointArrays& points = job.run.points;
    const bool suction = TakesSuction(MaterialOf(problem, e).model);
    float coordinates[16];
    const vh::fe::VectorElement element = StressVectorElement(problem, e, coordinates);
    for (int g = 0; g < element.pointCount; ++g) {
        CoupledPoint point;
        if (vh::fe::ComputeStrainPoint(element, g, point.strain) != vh::fe::IntegrationResult::kDone) {
            ReportBadElementArea(job, e);
            return 0;
        }
        point.weight = point.strain.volume;
        point.index = layout.firstGaussPoint[static_cast<std::size_t>(e)] + g;
        const std::size_t p = static_cast<std::size_t>(point.index);
        // With a present pressure of 6 and a saved one of -10 the mean is -2, so the point counts
        // as unsaturated although its present pressure is positive. The blocks of one element
        // agree on this as long as neither table changes between them.
        point.pressure = 0.5f * (points.porePressure[p] + points.savedPorePressure[p]);
        point.unsaturated = suction && point.pressure < 0;
        if (!at(point)) return 0;
    }
    return 1;
}

// m^T B: the volumetric strain of each displacement.
void VolumetricRow(const vh::fe::StrainPoint& at, double* row) {
    // B is stored as 4 rows of 16, so entry (r, j) is at 16 r + j; the zero in kVolumetric drops
    // the shear row.
    for (int j = 0; j < kDisplacements; ++j) {
        row[j] = 0;
        for (int r = 0; r < 4; ++r) row[j] += kVolumetric[r] * at.b[kDisplacements * r + j];
    }
}

// The suction modulus as the point last stored it, raised to the skeleton's E / (1 - 2 nu).
double StoredSuctionModulus(const StressRunState& run, int point, double& bulkModulus) {
    // The table holds floats, so the modulus is raised again here: the callers divide by it and
    // count on its being no less than 3K.
    double h = run.points.suctionModulus[static_cast<std::size_t>(point)];
    GetBulkModulusAtPoint(run, point, h, bulkModulus);
    return h;
}

class CoupledKernel : public vh::fe::ElementKernel {
  public:
    CoupledKernel(const StressJob& job, const StressEquationLayout& layout, StressModelRoutines* models)
        : job_(job), layout_(layout), models_(models) {}
    int Order() const override { return kCoupledOrder; }
    int ElementCount() const override { return job_.problem.ElementCount(); }
    // An element without an assembly model is passed over, and Compute is not meant for it.
    bool Active(int e) const override {
        return AssemblyModelOf(job_.problem, job_.problem.elements[static_cast<std::size_t>(e)]) != kNoModel;
    }
    int Compute(int e, double* matrix) override {
        double k[kDisplacements * kDisplacements], l[kDisplacements * kPressures];
        double c[kPressures * kDisplacements], s[kPressures * kPressures];
        // The stiffness code is handed back unchanged for ReportFailure to put into words. In the
        // test after it, || works from left to right, so FormCouplingMatrix has stored the suction
        // moduli before the other two blocks read them.
        if (const int code = ComputeStiffnessByModel(job_, models_, e, k); code != 0) return code;
        // The block routines tell of their own failures.
        if (!FormCouplingMatrix(job_, layout_, e, l) || !FormVolumeCouplingMatrix(job_, layout_, e, c) ||
            !FormStorageMatrix(job_, layout_, e, s))
            return kToldFailure;
        OrderCoupledMatrix(k, l, c, s, matrix);
        return 0;
    }
    void ReportFailure(int e, int code) override {
        if (code != kToldFailure) ReportStiffnessFailure(job_, models_, e, code);
    }

  private:
    // Marks a failure whose message is already out; it must stay distinct from the codes
    // ComputeStiffnessByModel returns.
    static constexpr int kToldFailure = -1;
    const StressJob& job_;
    const StressEquationLayout& layout_;
    StressModelRoutines* models_;
};

}  // namespace

// Each point has three entries in gaussElasticValues, E first and nu second. For E = 3000 and nu =
// 0.25 the skeleton's modulus is 3000 / 0.5 = 6000 and the bulk modulus 2000; a `value` of 4000
// becomes 6000, one of 8000 stays. nu must be below 0.5, where the divisor reaches 0.
void GetBulkModulusAtPoint(const StressRunState& run, int point, double& value, double& bulkModulus) {
    const std::size_t at = 3 * static_cast<std::size_t>(point);
    const double e = run.gaussElasticValues[at], nu = run.gaussElasticValues[at + 1];
    const double skeleton = e / (1 - 2 * nu);
    value = std::max(value, skeleton);
    bulkModulus = skeleton / 3;
}

int FormCouplingMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* l) {
    std::fill_n(l, kDisplacements * kPressures, 0.0);
    const StressSolverMaterial& material = MaterialOf(job.problem, e);
    StressRunState& run = job.run;
    return ForEachCoupledPoint(job, layout, e, [&](const CoupledPoint& point) {
        // A saturated point keeps v = m, so the whole pore pressure acts on the volume change.
        double v[4] = {kVolumetric[0], kVolumetric[1], kVolumetric[2], kVolumetric[3]};
        if (point.unsaturated) {
            // Without an H function the 1 gives way to the skeleton's modulus wherever that is
            // larger.
            float h = 1.0f;
            if (material.hFunction > 0 &&
                !EvaluateTableFunction(job, run.hFunctions, material.hFunction, point.pressure, h))
                return 0;
            double modulus = h, bulkModulus = 0;
            GetBulkModulusAtPoint(run, point.index, modulus, bulkModulus);
            // This is the value StoredSuctionModulus gives to the volume coupling and the storage
            // of the same point.
            run.points.suctionModulus[static_cast<std::size_t>(point.index)] = static_cast<float>(modulus);
            const std::size_t at = 3 * static_cast<std::size_t>(point.index);
            double d[16];
            FormIsotropicElasticMatrix(run.gaussElasticValues[at], run.gaussElasticValues[at + 1],
                                       bulkModulus, d);
            // For an isotropic D, D m is 3K m. With K = 2000, H = 6000 therefore gives v = m, the
            // saturated case, and H = 12000 gives half of it, so the coupling weakens as H grows.
            for (int r = 0; r < 4; ++r) {
                v[r] = 0;
                for (int c = 0; c < 4; ++c) v[r] += d[4 * r + c] * kVolumetric[c] / modulus;
            }
        }
        for (int i = 0; i < kDisplacements; ++i) {
            double btv = 0;
            for (int r = 0; r < 4; ++r) btv += point.strain.b[kDisplacements * r + i] * v[r];
            if (btv == 0) continue;
            for (int j = 0; j < kPressures; ++j)
                l[kPressures * i + j] += btv * point.strain.n[j] * point.weight;
        }
        return 1;
    });
}

int FormVolumeCouplingMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* c) {
    std::fill_n(c, kPressures * kDisplacements, 0.0);
    return ForEachCoupledPoint(job, layout, e, [&](const CoupledPoint& point) {
        double f = 1;
        if (point.unsaturated) {
            double bulkModulus = 0;
            const double h = StoredSuctionModulus(job.run, point.index, bulkModulus);
            // H is at least 3K, which keeps the ratio at or below 1 but for rounding. With K =
            // 2000 and H = 12000 it is 0.5.
            f = std::min(3 * bulkModulus / h, 1.0);
        }
        double row[kDisplacements];
        VolumetricRow(point.strain, row);
        for (int i = 0; i < kPressures; ++i) {
            const double factor = point.strain.n[i] * f * point.weight;
            for (int j = 0; j < kDisplacements; ++j) c[kDisplacements * i + j] += factor * row[j];
        }
        return 1;
    });
}

int FormStorageMatrix(const StressJob& job, const StressEquationLayout& layout, int e, double* s) {
    std::fill_n(s, kPressures * kPressures, 0.0);
    const StressSolverMaterial& material = MaterialOf(job.problem, e);
    // A material without a water-content curve stores no water beyond its skeleton's change of volume.
    if (!TakesSuction(material.model) || material.waterContentFunction <= 0) return job.Active() ? 1 : 0;
    const StressRunState& run = job.run;
    return ForEachCoupledPoint(job, layout, e, [&](const CoupledPoint& point) {
        const std::size_t p = static_cast<std::size_t>(point.index);
        float slope = 0;
        // The slope is the secant between the saved and the present pressure, not the tangent at
        // their mean. Saturated points are evaluated too; there the modulus is the one last
        // stored, raised to the skeleton's.
        if (!GetFunctionSecantSlope(job, run.waterContentFunctions, material.waterContentFunction,
                                    run.points.savedPorePressure[p], run.points.porePressure[p], slope))
            return 0;
        double bulkModulus = 0;
        const double h = StoredSuctionModulus(run, point.index, bulkModulus);
        // With K = 2000 and H = 6000 the deduction is 18000 / 36000000 = 0.0005: a slope of 0.002
        // leaves 0.0015, and one of 0.0003 leaves 0 instead of a storage of the wrong sign.
        const double storage = std::max(slope - 9 * bulkModulus / (h * h), 0.0);
        if (storage == 0) return 1;
        for (int i = 0; i < kPressures; ++i) {
            for (int j = 0; j < kPressures; ++j)
                s[kPressures * i + j] -= storage * point.weight * point.strain.n[i] * point.strain.n[j];
        }
        return 1;
    });
}

void OrderCoupledMatrix(const double* k, const double* l, const double* c, const double* s, double* matrix) {
    // Block index -> the element table's: slot by slot, x, y and then the pore pressure.
    int to[kCoupledOrder];
    // Slot 3 owns table rows 6, 7 and 8: y3 is block index 5 and goes to 3 * 2 + 1 = 7, p3 is
    // pressure index 2 and goes to 3 * 2 + 2 = 8. The targets cover 0 to 23 once each, so every
    // entry of `matrix` is written and it need not be zeroed beforehand.
    for (int b = 0; b < kDisplacements; ++b) to[b] = 3 * (b / 2) + b % 2;
    for (int b = 0; b < kPressures; ++b) to[kDisplacements + b] = 3 * b + 2;
    const auto put = [&](int i, int j, double value) { matrix[kCoupledOrder * to[i] + to[j]] = value; };
    for (int i = 0; i < kDisplacements; ++i) {
        for (int j = 0; j < kDisplacements; ++j) put(i, j, k[kDisplacements * i + j]);
        for (int j = 0; j < kPressures; ++j) put(i, kDisplacements + j, l[kPressures * i + j]);
    }
    for (int i = 0; i < kPressures; ++i) {
        for (int j = 0; j < kDisplacements; ++j) put(kDisplacements + i, j, c[kDisplacements * i + j]);
        for (int j = 0; j < kPressures; ++j)
            put(kDisplacements + i, kDisplacements + j, s[kPressures * i + j]);
    }
}

int AssembleCoupledElements(const StressJob& job, const StressEquationLayout& layout,
                            StressEquationSystem& system, StressStepVectors& vectors, int iteration,
                            StressModelRoutines* models) {
    system.Zero();
    // The kernel writes 24 x 24 entries, so a system laid out for another order is turned away
    // before any element is computed; no message is given here.
    if (system.Elements().Order() != kCoupledOrder) return 0;
    CoupledKernel kernel(job, layout, models);
    if (vh::fe::AssembleElements(kernel, system.Elements(), system.Values(), job.channel) !=
        vh::fe::AssemblyResult::kDone)
        return 0;
    // The members add to the system the elements have filled, and the nodal conditions come last,
    // when both stiffnesses are in it.
    if (!job.problem.beams.empty() && !AssembleStructuralElements(job, system)) return 0;
    return ApplyNodalBoundaryConditions(job, vectors, system, iteration);
}

int AveragePorePressureToNodes(const StressJob& job, const StressEquationLayout& layout,
                               std::span<const float> values, std::vector<float>& result, bool totalHead) {
    const StressProblem& problem = job.problem;
    std::vector<int> counts;
    try {
        result.assign(problem.nodes.size(), 0.0f);
        counts.assign(problem.nodes.size(), 0);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        // A slip element's pressure belongs to the joint, not to the soil around it.
        if (MaterialOf(problem, e).model == kSlipSurface && element.state > kInactiveElement) continue;
        const std::size_t first =
            static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)]);
        // An element whose points run past the end of `values` is left out, so a short table is
        // not read beyond its end.
        if (first + static_cast<std::size_t>(element.integrationOrder) > values.size()) continue;
        float nodeValues[8] = {};
        // One or three points are too few for the usual extrapolation and have a routine of their
        // own.
        if (element.integrationOrder == 1 || element.integrationOrder == 3) {
            ExtrapolateStressLowOrderGaussValues(problem, e, values.data() + first, nodeValues);
        } else {
            ExtrapolateStressGaussValues(problem, e, values.data() + first, nodeValues);
        }
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            // An empty slot carries no valid node number and must not count towards a node's
            // average.
            if (node < 1 || node > problem.NodeCount()) continue;
            result[static_cast<std::size_t>(node - 1)] += nodeValues[slot];
            ++counts[static_cast<std::size_t>(node - 1)];
        }
    }
    for (std::size_t n = 0; n < result.size(); ++n) {
        // This also keeps the division below from a zero count; such a node stays at 0 even for
        // total heads, without its y.
        if (counts[n] == 0) {
            result[n] = 0;
            continue;
        }
        // Two elements giving 19.62 and 39.24 at a node, with a unit weight of 9.81, make 58.86 /
        // (2 * 9.81) = 3; at y = 12 the total head is 15. The unit weight must not be 0.
        result[n] /= static_cast<float>(counts[n]) * problem.unitWeightWater;
        if (totalHead) result[n] += problem.nodes[n].y;
    }
    return 1;
}

void InterpolatePorePressureIncrement(const StressJob& job, const StressEquationLayout& layout,
                                      std::span<const double> nodeIncrements) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    vh::fe::DoubleIntegrationPoint rule[9];
    for (int e = 0; e < problem.ElementCount(); ++e) {
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (element.state == kInactiveElement || MaterialOf(problem, e).model == kNoModel) continue;
        double increments[8] = {};
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            // A slot without a node, or with one beyond the increments given, keeps a change of 0.
            if (node >= 1 && static_cast<std::size_t>(node) <= nodeIncrements.size())
                increments[slot] = nodeIncrements[static_cast<std::size_t>(node - 1)];
        }
        const int count = element.integrationOrder;
        // `rule` has room for 9 points, and an order other than these four leaves the element's
        // pressures as they were.
        if (count != 1 && count != 3 && count != 4 && count != 9) continue;
        vh::fe::GetIntegrationPoints(rule, count);
        for (int g = 0; g < count; ++g) {
            double n[8];
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            double change = 0;
            for (int slot = 0; slot < 8; ++slot) change += n[slot] * increments[slot];
            const std::size_t p =
                static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)] + g);
            // Both tables take the same change, so apart from rounding their difference at a point
            // is kept. The change is added, so a second call with the same increments would count
            // it twice.
            points.porePressure[p] += static_cast<float>(change);
            points.excessPorePressure[p] += static_cast<float>(change);
        }
    }
}

}  // namespace vh::stress
