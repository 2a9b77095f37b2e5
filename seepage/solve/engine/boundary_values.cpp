/*
 * Turns the boundary condition of each used node into an equation code, prescribed or free, and a
 * value, a head or a flux, for the current step. The unit fluxes are computed before any code is
 * set, because several kinds take their value from them. A steady run then works from constants
 * alone, while a run in time first sums the volumes per boundary function and afterwards evaluates
 * functions, modifiers and options node by node. The results land in the run's node codes and the
 * nodes' boundaryValue, where the assembly picks them up.
 */
#include "seepage/solve/engine/boundary_values.h"

#include <cmath>

#include "numerics/boundary_function.h"
#include "platform/base/format.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/property_functions.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace vh::seepage {

namespace {

constexpr int kAppliedFluxError = 1028;

// Steps are numbered from 1. Step 0 and a number past the table give null, which the two time
// queries below turn into 0.
const TimeStepRecord* CurrentStep(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    const int step = job.run.currentStep;
    if (step < 1 || step > static_cast<int>(p.timeSteps.size())) return nullptr;
    return &p.timeSteps[step - 1];
}

// The density factor of a node: 1 for water of the reference density.
float DensityFactor(const SeepageJob& job, const SolverNode& node) {
    // Linear in the concentration: 1 at zero and the relative density at the reference
    // concentration. With a relative density of 1.025 and a reference of 35, a concentration of
    // 17.5 gives 1.0125. A node without concentration returns early and so never reaches the
    // division.
    const SolverProblem& p = job.problem;
    if (node.concentration == 0) return 1;
    return (p.relativeDensity - 1) / p.referenceConcentration * node.concentration + 1;
}

int SetSteadyStateValues(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    std::vector<int32_t>& code = job.run.nodeCodes;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (code[i] == NODE_UNUSED) continue;
        SolverNode& node = p.nodes[i];
        // A steady run evaluates no boundary functions, so a node that names one is refused with
        // message 1029.
        if (node.boundaryFunction != 0) {
            ReportSeepageMessage(job, 1029);
            return 0;
        }
        switch (node.boundaryType) {
            case kBoundaryNone:
                code[i] = NODE_FREE;
                node.boundaryValue = 0;
                break;
            case kBoundaryHead:
                code[i] = NODE_PRESCRIBED;
                node.boundaryValue = node.constantBoundaryValue;
                break;
            case kBoundaryNodalFlux:
                code[i] = NODE_FREE;
                node.boundaryValue = node.constantBoundaryValue;
                break;
            case kBoundaryUnitFlux:
                code[i] = NODE_FREE;
                node.boundaryValue = node.qFlux;
                break;
            default:
                break;
        }
    }
    return 1;
}

void SumBoundaryFunctionVolumes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    // The nodes carry cumulative volumes, so the sums restart from zero at each step; adding to
    // the old sums would count earlier volume again. Two nodes with volumes 3 and 4 that name the
    // same function give it 7.
    for (SolverBoundaryFunction& function : p.boundaryFunctions) function.volumeSum = 0;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const SolverNode& node = p.nodes[i];
        if (IsVolumeKind(node.boundaryType) && node.boundaryFunction != 0) {
            p.boundaryFunctions[node.boundaryFunction - 1].volumeSum += p.nodeHeads[i].cumulativeVolume;
        }
    }
}

// A head that holds only while it stands at or above the node; below it the node is free with no flux.
void SetHeadIfAbove(const SeepageJob& job, int32_t& code, SolverNode& node, float head, float z) {
    // Equality counts as above. Density scales only the pressure part, head - z, and not the
    // elevation: head 12, z 2 and factor 1.025 give 1.025 * 10 + 2 = 12.25.
    if (head >= z) {
        code = NODE_PRESCRIBED;
        node.boundaryValue = DensityFactor(job, node) * (head - z) + z;
    } else {
        code = NODE_FREE;
        node.boundaryValue = 0;
    }
}

// Evaluates the node's boundary function when it names one, else gives its constant value.
bool FunctionOrConstant(const SeepageJob& job, int number, const SolverNode& node, float& value) {
    if (node.boundaryFunction == 0) {
        value = node.constantBoundaryValue;
        return true;
    }
    return EvaluateBoundaryFunction(job, number, node.boundaryFunction, value) == 1;
}

int SetNodeValue(const SeepageJob& job, int number) {
    SolverProblem& p = job.problem;
    SolverNode& node = p.nodes[number - 1];
    int32_t& code = job.run.nodeCodes[number - 1];
    const float z = NodeElevation(job.problem, node);
    const bool plan = p.view == kPlanView;
    float f = 1;
    // Outside plan view only a nodal flux is modified; for the other kinds the factor stays 1 and
    // the modifier function is not evaluated.
    if (node.modifierFunction != 0 && (node.boundaryType == kBoundaryNodalFlux || plan)) {
        if (!EvaluateModifierFactor(job, number, node.modifierFunction, f)) return 0;
    }
    float value = 0;
    switch (node.boundaryType) {
        case kBoundaryHead:
            if (!FunctionOrConstant(job, number, node, value)) return 0;
            code = NODE_PRESCRIBED;
            node.boundaryValue = DensityFactor(job, node) * (value - z) + z;
            break;
        case kBoundaryNodalFlux:
            if (!FunctionOrConstant(job, number, node, value)) return 0;
            code = NODE_FREE;
            // The factor applies to a value from a function, not to a constant: with a factor of
            // 0.5, a function value of 0.4 becomes 0.2 and a constant 0.4 stays 0.4.
            node.boundaryValue = node.boundaryFunction != 0 ? value * f : value;
            break;
        case kBoundaryUnitFlux:
            code = NODE_FREE;
            node.boundaryValue = plan ? f * node.qFlux : node.qFlux;
            break;
        case kBoundaryHeadNoOutflow:
        case kBoundaryHeadVolumeNoOutflow:
            if (!EvaluateBoundaryFunction(job, number, node.boundaryFunction, value)) return 0;
            SetHeadIfAbove(job, code, node, value, z);
            break;
        case kBoundaryUnitFluxElevation: {
            const float flux = plan ? f * node.qFlux : node.qFlux;
            const float weight = plan ? node.planArea : node.qWeight;
            // Without a length or area of its own the node has no infiltration rate to compare.
            if (weight == 0) {
                ReportSeepageMessage(job, kAppliedFluxError, vh::Format("\nNode #%d", number));
                return 0;
            }
            float saturated = 0;
            if (!GetNodeSaturatedConductivity(job, number, saturated)) return 0;
            // Compares the rate per unit of length or area with what the soil can take in. A flux
            // of 0.6 over a weight of 2 is a rate of 0.3: at a conductivity of 0.5 it is applied
            // as a flux, at 0.1 the head is fixed at the node's elevation, which means zero
            // pressure.
            if (flux / weight <= saturated) {
                code = NODE_FREE;
                node.boundaryValue = flux;
            } else {
                code = NODE_PRESCRIBED;
                node.boundaryValue = z;
            }
            break;
        }
        // The same head formula as for kBoundaryHead, but the value is read at the function's
        // volume sum, and there is no constant to use instead.
        case kBoundaryHeadVolume:
            if (!EvaluateBoundaryFunction(job, number, node.boundaryFunction, value)) return 0;
            code = NODE_PRESCRIBED;
            node.boundaryValue = DensityFactor(job, node) * (value - z) + z;
            break;
        default:
            // Type 0 keeps its code, so a node that the seepage-face review prescribed stays prescribed.
            break;
    }
    return 1;
}

}  // namespace

float CurrentElapsedTime(const SeepageJob& job) {
    const TimeStepRecord* step = CurrentStep(job);
    return step ? step->elapsedTime : 0.0f;
}

float CurrentTimeIncrement(const SeepageJob& job) {
    const TimeStepRecord* step = CurrentStep(job);
    return step ? step->increment : 0.0f;
}

int EvaluateBoundaryFunction(const SeepageJob& job, int node, int function, float& value) {
    SolverProblem& p = job.problem;
    // The function-driven head types carry no constant to fall back on.
    if (function < 1) {
        ReportSeepageMessage(job, 1008, vh::Format("\nNode #%d", node));
        return 0;
    }
    const SolverBoundaryFunction& f = p.boundaryFunctions[function - 1];
    // The node's kind, not a type stored with the function, decides whether the points are read
    // over volume or over time.
    const int type = p.nodes[node - 1].boundaryType;
    if (IsVolumeKind(type)) {
        value = FunctionValue(f.points, f.volumeSum);
    } else {
        value = vh::numerics::EvaluateBoundaryFunction(f.points.data(), static_cast<int>(f.points.size()),
                                                       CurrentElapsedTime(job), f.cycleFlag, f.endValue);
    }
    return 1;
}

int EvaluateModifierFactor(const SeepageJob& job, int node, int function, float& factor) {
    const SolverProblem& p = job.problem;
    // Pressure is the previous head less the elevation, times the unit weight of water: head 7,
    // elevation 5 and unit weight 9.807 give 19.614. The previous head is used because the values
    // are set before the step is solved.
    const float pressure =
        (p.nodeHeads[node - 1].previousHead - NodeElevation(job.problem, p.nodes[node - 1])) *
        p.unitWeightOfWater;
    factor = FunctionValue(p.modifierFunctions[function - 1].points, pressure);
    return 1;
}

int GetNodeSaturatedConductivity(const SeepageJob& job, int node, float& value) {
    const SolverProblem& p = job.problem;
    value = 1e30f;
    for (const SolverElement& element : p.elements) {
        const int function = p.materials[element.material - 1].conductivityFunction;
        if (function == 0) continue;
        bool hasNode = false;
        // Slots without a node hold 0, which cannot match a node number, as those start at 1.
        for (int slot : element.nodes) hasNode = hasNode || slot == node;
        if (!hasNode) continue;
        // The conductivity points hold base-10 logarithms, so a value of -3 at zero pressure means
        // 0.001. The smallest one is kept, so the tightest material around the node governs.
        const float k = std::pow(10.0f, FunctionValue(p.conductivityFunctions[function - 1].points, 0.0f));
        if (k < value) value = k;
    }
    return 1;
}

int SetStepBoundaryValues(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    if (!ComputeUnitFluxBoundaryFluxes(job)) {
        ReportSeepageMessage(job, kAppliedFluxError);
        return 0;
    }
    if (p.analysisType == kSteadyState) return SetSteadyStateValues(job);
    SumBoundaryFunctionVolumes(job);
    for (int number = 1; number <= p.NodeCount(); ++number) {
        // Nodes marked unused keep their code and value, and their functions are not evaluated.
        if (job.run.nodeCodes[number - 1] == NODE_UNUSED) continue;
        if (!SetNodeValue(job, number)) return 0;
    }
    return 1;
}

}  // namespace vh::seepage
