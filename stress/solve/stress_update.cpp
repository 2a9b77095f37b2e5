/*
 * Carries the displacement increment that a solve leaves in the right-hand side into the stresses,
 * strains and pore pressures of the integration points. Elements are sent by model to the elastic
 * update here or to the supplied model routines, in turn or in ranges on several threads with
 * their messages put back in element order. Results are added to the point arrays in place, so the
 * iteration's starting values have to be saved beforehand. Slip elements are passed over in that
 * round and filled afterwards from averages at the nodes of their solid neighbours, which must be
 * up to date by then.
 */
#include "stress/solve/stress_update.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fe/assembly_threads.h"
#include "fe/interpolation.h"
#include "platform/base/ordered_ranges.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_point_state.h"

namespace vh::stress {

void SaveIterationStresses(const StressJob& job) {
    StressPointArrays& points = job.run.points;
    points.savedStress = points.stress;
    points.savedPorePressure = points.porePressure;
}

namespace {

// Element e by its model. 1, or 0 as UpdateElementStresses.
int UpdateElement(const StressJob& job, const StressEquationLayout& layout, const StressStepVectors& vectors,
                  StressModelRoutines* models, int e) {
    const StressProblem& problem = job.problem;
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    // The material is looked up only from kActiveElement upwards. Any lower state counts as no
    // model, so the element's points are cleared instead of keeping earlier stresses.
    const int model = element.state >= kActiveElement
                          ? problem.materials[static_cast<std::size_t>(element.material - 1)].model
                          : kNoModel;
    switch (model) {
        case kNoModel:
            ClearElementStresses(job, layout, e);
            return 1;
        case kLinearElastic:
        case kAnisotropicElastic:
            return UpdateElasticElementStresses(job, layout, vectors, e);
        // Success without any change: InterpolateSlipElementStresses writes these points once the
        // solid elements are done.
        case kSlipSurface:
            return 1;
        default:
            // The routines may be null; a model that needs them then gives 0, as does a model
            // number above the largest known.
            return model <= kLargestModel && models && models->UpdateStresses(job, layout, vectors, e) ? 1
                                                                                                       : 0;
    }
}

// The messages of a range of elements updated on another thread, held to be told on the calling thread in
// the elements' order.
struct HeldMessage {
    int id;
    // The text is copied because the view handed to ShowMessage need not outlive the call, while
    // the message is told later on another thread.
    std::string extra;
};
class HeldMessages final : public StressRunChannel {
  public:
    // Marked active so that the job built on this channel counts as running.
    HeldMessages() { active.store(true); }
    void ShowMessage(int id, std::string_view extra) override { held.push_back({id, std::string(extra)}); }
    std::vector<HeldMessage> held;
};

// A range's outcome: its messages, and where it ended early (the element that failed or found the run
// stopped).
struct UpdateBlock {
    std::vector<HeldMessage> messages;
    // -1 means that the range ran to its end.
    int endedAt = -1;
};

// Elements per range of the update's threads; when it takes threads, and how many, the assemblies decide.
constexpr int kElementsPerRange = 256;

}  // namespace

int UpdateElementStresses(const StressJob& job, const StressEquationLayout& layout,
                          const StressStepVectors& vectors, StressModelRoutines* models) {
    const int count = job.problem.ElementCount();
    // Null routines do not force the serial path: the elastic models need none, and other models
    // fail either way.
    if (count < vh::fe::assembly::kConcurrentElements || (models && !models->ComputesConcurrently())) {
        for (int e = 0; e < count; ++e) {
            if (!job.Active() || !UpdateElement(job, layout, vectors, models, e)) return 0;
        }
        return 1;
    }
    // Every point belongs to one element: the elements are updated on several threads, and what they say
    // is told as though they had been updated in turn.
    int result = 1;
    std::vector<UpdateBlock> blocks;
    vh::TakeRangesInOrder<UpdateBlock>(
        count, kElementsPerRange, vh::fe::assembly::kMostThreads,
        [&](int begin, int end, UpdateBlock& block) {
            HeldMessages channel;
            // Shares the problem and the point arrays with the caller's job; only the channel
            // differs. Threads can write together because the points of different elements do not
            // overlap.
            const StressJob own(job.problem, job.run, channel);
            block.endedAt = -1;
            for (int e = begin; e < end; ++e) {
                // The stop is asked of the caller's job, because the channel made for this range
                // is not told of it.
                if (!job.Active() || !UpdateElement(own, layout, vectors, models, e)) {
                    block.endedAt = e;
                    break;
                }
            }
            block.messages = std::move(channel.held);
        },
        [&](int, int, const UpdateBlock& block) {
            // Messages are told before the end is looked at, so that the failing element's own
            // message still gets out. With a failure at element 300, the messages of elements 0 to
            // 300 are told and none after, as in the serial loop. Stresses can differ from that
            // loop, though: later ranges may already have been updated.
            for (const HeldMessage& m : block.messages) job.Message(m.id, m.extra);
            if (block.endedAt < 0) return true;
            result = 0;
            return false;
        },
        blocks);
    return result;
}

void ClearElementStresses(const StressJob& job, const StressEquationLayout& layout, int e) {
    StressPointArrays& points = job.run.points;
    const std::size_t first = static_cast<std::size_t>(layout.firstGaussPoint[static_cast<std::size_t>(e)]);
    const std::size_t count =
        static_cast<std::size_t>(job.problem.elements[static_cast<std::size_t>(e)].integrationOrder);
    // Stress and strain have four values a point, the other arrays one: an element of four points
    // starting at point 10 clears entries 40 to 55 here and 10 to 13 below.
    std::fill_n(points.stress.begin() + 4 * first, 4 * count, 0.0f);
    std::fill_n(points.strain.begin() + 4 * first, 4 * count, 0.0f);
    std::fill_n(points.porePressure.begin() + first, count, 0.0f);
    std::fill_n(points.maxPrincipalDifference.begin() + first, count, 0.0f);
    std::fill_n(points.yieldState.begin() + first, count, 0);
}

int UpdateElasticElementStresses(const StressJob& job, const StressEquationLayout& layout,
                                 const StressStepVectors& vectors, int e) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
    const StressSolverMaterial& material = problem.materials[static_cast<std::size_t>(element.material - 1)];
    CurrentMaterialParameters parameters;
    double d[16];
    if (!LoadMaterialParameters(problem, element.material, parameters) || !FormElasticMatrix(parameters, d))
        return 0;

    double du[16];
    // The x and y increments of the eight slots, in the order of the 16 columns of B.
    GatherElementDisplacements(problem, layout, e, vectors.rightHandSide, du);
    float coordinates[16];
    const vh::fe::VectorElement vector = StressVectorElement(problem, e, coordinates);
    const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
    for (int g = 0; g < element.integrationOrder; ++g) {
        vh::fe::StrainPoint at;
        // The points are updated one after another, so a failure here leaves the element's earlier
        // points already changed.
        if (vh::fe::ComputeStrainPoint(vector, g, at) != vh::fe::IntegrationResult::kDone) {
            ReportBadElementArea(job, e);
            return 0;
        }
        double de[4] = {};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 16; ++j) de[i] += at.b[16 * i + j] * du[j];
        }
        const int point = first + g;
        float* stress = &points.stress[4 * static_cast<std::size_t>(point)];
        float* strain = &points.strain[4 * static_cast<std::size_t>(point)];
        float old[4], ds[4];
        for (int i = 0; i < 4; ++i) {
            double sum = 0;
            for (int j = 0; j < 4; ++j) sum += d[4 * i + j] * de[j];
            ds[i] = static_cast<float>(sum);
            // The stress before the increment is kept because the pore-pressure change below needs
            // it, and the next line overwrites it.
            old[i] = stress[i];
            stress[i] += ds[i];
            strain[i] += static_cast<float>(de[i]);
        }
        float s1 = 0, s3 = 0;
        float& largest = points.maxPrincipalDifference[static_cast<std::size_t>(point)];
        // A running maximum over all updates, which ClearElementStresses sets back to 0.
        largest = std::max(largest, ComputePrincipalDifference(stress, s1, s3));
        // Called for total parameters too; only adding its result to the stresses depends on the
        // type.
        const float dp = ComputePorePressureChange(job, old, ds, e, point, material.parameterType);
        if (material.parameterType != kTotalParameters) {
            // The change goes to the three normal stresses and leaves the shear alone: with dp =
            // -5, stresses of 100, 50, 60 and 10 become 95, 45, 55 and 10.
            for (int i = 0; i < 3; ++i) stress[i] += dp;
        }
    }
    return 1;
}

int InterpolateSlipElementStresses(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& problem = job.problem;
    StressPointArrays& points = job.run.points;
    constexpr int kValues = 9;  // four stresses, four strains, the pore pressure
    std::vector<int> counts(problem.nodes.size(), 0);
    // Nine sums per node, one node after another: the pore pressure of node 3 is at 9 * 2 + 8 =
    // 26.
    std::vector<double> sums(kValues * problem.nodes.size(), 0.0);
    const auto modelOf = [&](const StressSolverElement& element) {
        // Material numbers start at 1. Both loops below ask for the model before they test the
        // state, so inactive elements need a valid material as well.
        return problem.materials[static_cast<std::size_t>(element.material - 1)].model;
    };
    const auto pointValue = [&](int point, int v) {
        const std::size_t p = static_cast<std::size_t>(point);
        // Numbers the nine values the same way as the sums: v = 5 at point 2 is strain entry 4 * 2
        // + 5 - 4 = 9.
        return v < 4   ? points.stress[4 * p + v]
               : v < 8 ? points.strain[4 * p + v - 4]
                       : points.porePressure[p];
    };
    for (int e = 0; e < problem.ElementCount(); ++e) {
        // A stop also returns 1, with the slip points not yet written or only partly so; a caller
        // that needs to know must ask the job.
        if (!job.Active()) return 1;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        const int model = modelOf(element);
        if (!element.slipNeighbour || model == kNoModel || model == kSlipSurface ||
            element.state == kInactiveElement)
            continue;
        for (int slot = 0; slot < 8; ++slot) {
            if (element.nodes[slot] > 0) ++counts[static_cast<std::size_t>(element.nodes[slot] - 1)];
        }
        const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
        const int corners = element.integrationOrder < 4 ? 3 : 4;
        for (int v = 0; v < kValues; ++v) {
            float at[9], nodal[8];
            // The array has room for nine points, whatever the integration order says.
            for (int g = 0; g < element.integrationOrder && g < 9; ++g) at[g] = pointValue(first + g, v);
            if (element.integrationOrder < 4) {
                ExtrapolateStressLowOrderGaussValues(problem, e, at, nodal);
            } else {
                ExtrapolateStressGaussValues(problem, e, at, nodal);
            }
            for (int slot = 0; slot < corners; ++slot) {
                if (element.nodes[slot] > 0)
                    sums[kValues * static_cast<std::size_t>(element.nodes[slot] - 1) + v] += nodal[slot];
            }
        }
    }
    // Sums become averages: 80 and 100 from two elements at a shared corner give 90. A node that
    // no neighbour reached gets 0 and avoids a division by zero.
    for (std::size_t n = 0; n < counts.size(); ++n) {
        for (int v = 0; v < kValues; ++v)
            sums[kValues * n + v] = counts[n] > 0 ? sums[kValues * n + v] / counts[n] : 0.0;
    }
    // A second pass, since an average is complete only when every neighbouring element has added
    // its share.
    for (int e = 0; e < problem.ElementCount(); ++e) {
        if (!job.Active()) return 1;
        const StressSolverElement& element = problem.elements[static_cast<std::size_t>(e)];
        if (modelOf(element) != kSlipSurface || element.state == kInactiveElement) continue;
        vh::fe::IntegrationPoint rule[9];
        vh::fe::GetIntegrationPoints(rule, element.integrationOrder);
        const int first = layout.firstGaussPoint[static_cast<std::size_t>(e)];
        for (int g = 0; g < std::min(4, element.integrationOrder); ++g) {
            float n[8];
            vh::fe::ComputeShapeFunctions(n, rule[g].s, rule[g].t, element.nodes);
            double value[kValues] = {};
            for (int slot = 0; slot < 8; ++slot) {
                if (element.nodes[slot] <= 0) continue;
                for (int v = 0; v < kValues; ++v)
                    value[v] +=
                        n[slot] * sums[kValues * static_cast<std::size_t>(element.nodes[slot] - 1) + v];
            }
            const std::size_t p = static_cast<std::size_t>(first + g);
            for (int v = 0; v < 4; ++v) {
                // Replaced rather than added to: the averages are of total values, so calling this
                // again does not pile them up.
                points.stress[4 * p + v] = static_cast<float>(value[v]);
                points.strain[4 * p + v] = static_cast<float>(value[4 + v]);
            }
            points.porePressure[p] = static_cast<float>(value[8]);
        }
    }
    return 1;
}

}  // namespace vh::stress
