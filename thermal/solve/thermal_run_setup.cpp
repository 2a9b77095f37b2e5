/*
 * Readies a thermal run in two stages that share the job's problem and run state. The first fits
 * the slopes of the function tables, refuses functions that are named but cannot be evaluated, and
 * derives an equation code for each node. The second numbers the integration points, sizes the
 * per-point and per-node arrays and lays out the equation system. Both turn an allocation failure
 * into a message and a return of 0.
 */
#include "thermal/solve/thermal_run_setup.h"

#include <algorithm>
#include <new>
#include <string>

#include "fe/element_view.h"
#include "fe/gauss_point_offsets.h"
#include "framework/core/spline_messages.h"
#include "linalg/skyline.h"
#include "numerics/boundary_function.h"
#include "platform/base/format.h"
#include "solvecore/function_fit.h"
#include "thermal/solve/thermal_messages.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace vh::thermal {

namespace {

// Only the third slot, for lack of memory, has a message of its own; the other three spline
// failures share one.
constexpr vh::framework::SplineMessageIds kSolverSplineMessages = {
    kMsgFunctionInvalid, kMsgFunctionInvalid, kMsgInsufficientMemory, kMsgFunctionInvalid};

// Slots count from 0 and function numbers from 1, so index 0 reads as "Function #1".
std::string FunctionName(std::size_t index) {
    return vh::Format("\nFunction #%d", static_cast<int>(index + 1));
}

template <class Function>
bool FitTable(const ThermalJob& job, std::vector<Function>& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        Function& f = table[i];
        // An empty function is passed over, not refused: it does harm only if something names it,
        // which CheckNamedFunctions tests afterwards.
        if (f.points.empty()) continue;
        vh::numerics::SplineFailures failures;
        const bool fitted =
            vh::solvecore::FitFunctionSlopes(f.points, f.fitWeight, f.curveExponent, failures);
        // Sent before the result is looked at, so failures noted by a fit that still succeeded are
        // shown too.
        for (int k = 0; k < failures.Count(); ++k)
            job.Message(vh::framework::SplineMessageId(failures[k], kSolverSplineMessages));
        if (!fitted) {
            job.Message(kMsgFunctionInvalid, FunctionName(i));
            return false;
        }
    }
    return true;
}

// Number 0 stands for no function and passes; number 3 looks at slot 2. The number must lie
// between 0 and the table's size, as the index is not checked.
template <class Function>
bool Named(const std::vector<Function>& table, int number) {
    return number == 0 || !table[static_cast<std::size_t>(number - 1)].points.empty();
}

// A function a material, node or edge names must have points to be evaluated; a cycling boundary
// function needs a period.
bool CheckNamedFunctions(const ThermalJob& job) {
    const ThermalProblem& p = job.problem;
    for (const SolverMaterial& material : p.materials) {
        if (!Named(p.conductivityFunctions, material.conductivityFunction) ||
            !Named(p.unfrozenFunctions, material.unfrozenFunction)) {
            job.Message(kMsgFunctionInvalid);
            return false;
        }
    }
    // The tests run left to right, so the cycle is read only after the boundary number has proved
    // to be 0 or to have points.
    auto check = [&](int boundary, int modifier) {
        if (Named(p.boundaryFunctions, boundary) && Named(p.modifierFunctions, modifier) &&
            (boundary == 0 ||
             vh::numerics::IsValidFunctionCycle(p.boundaryFunctions[boundary - 1].cycle,
                                                p.boundaryFunctions[boundary - 1].endAbscissa)))
            return true;
        job.Message(kMsgFunctionInvalid, FunctionName(static_cast<std::size_t>(std::max(boundary, 1) - 1)));
        return false;
    };
    for (const SolverNode& node : p.nodes) {
        if (!check(node.boundaryFunction, node.modifierFunction)) return false;
    }
    for (const SolverEdgeBoundary& edge : p.edges) {
        if (!check(edge.boundaryFunction, edge.modifierFunction)) return false;
    }
    return true;
}

}  // namespace

// The codes come from passes that override each other: all nodes unused, then free where an active
// element touches them, then prescribed at temperature boundaries.
int FitFunctionsAndSetNodeCodes(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    try {
        if (!FitTable(job, p.conductivityFunctions) || !FitTable(job, p.unfrozenFunctions) ||
            !FitTable(job, p.modifierFunctions) || !FitTable(job, p.boundaryFunctions) ||
            !CheckNamedFunctions(job))
            return 0;
        std::vector<int32_t>& codes = job.run.nodeCodes;
        codes.assign(p.nodes.size(), NODE_UNUSED);
        for (const SolverElement& element : p.elements) {
            // A node touched only by elements of a material without a conductivity function
            // therefore stays unused.
            if (!p.Active(element)) continue;
            for (int node : element.nodes) {
                // Entries of 0 or below are no node numbers; node 1 sets slot 0.
                if (node > 0) codes[static_cast<std::size_t>(node - 1)] = NODE_FREE;
            }
        }
        // Must follow the element pass: a temperature boundary on a node that no active element
        // reaches is left unused.
        for (std::size_t i = 0; i < p.nodes.size(); ++i) {
            if (p.nodes[i].boundaryKind == kTemperatureBoundary && codes[i] != NODE_UNUSED)
                codes[i] = NODE_PRESCRIBED;
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

int PrepareThermalSystem(const ThermalJob& job) {
    ThermalProblem& p = job.problem;
    ThermalRunState& run = job.run;
    try {
        // A false return is thrown as an allocation failure so that it shares the handler below.
        if (!vh::fe::ComputeGaussPointOffsets(p.elements, run.gaussOffsets, run.gaussPointTotal))
            throw std::bad_alloc();
        // With 100 points the state needs 5 x 100 = 500 values: an array already that long keeps
        // its contents, one of another length is replaced by zeros.
        const std::size_t points = static_cast<std::size_t>(run.gaussPointTotal);
        // An initial material file may have filled the conductivities already.
        if (run.gaussState.size() != kGaussQuantities * points)
            run.gaussState.assign(kGaussQuantities * points, 0.0f);
        run.phaseFlags.assign(points, kNoPhaseChange);
        run.maxSlope.assign(points, 0.0f);
        run.lastChange.assign(points, 0.0f);
        run.swinging.assign(points, 0);
        const int n = p.NodeCount();
        run.rightHandSide.assign(static_cast<std::size_t>(n), 0.0f);
        run.solution.assign(static_cast<std::size_t>(n), 0.0);
        // The layout gets the first element's node list and the record size as its stride, so the
        // problem must hold at least one element.
        if (!run.system.LayOut(&p.elements[0].nodes[0], sizeof(SolverElement), p.ElementCount(), n))
            throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    for (SolverEdgeBoundary& edge : p.edges)
        edge.midsideNode = vh::fe::MidsideNodeOf(
            p.elements[static_cast<std::size_t>(edge.element1 - 1)].nodes, edge.lowerNode, edge.higherNode);
    return 1;
}

}  // namespace vh::thermal
