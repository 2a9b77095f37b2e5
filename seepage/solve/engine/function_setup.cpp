/*
 * Turns the function tables of a loaded problem into fitted curves and gives each node its
 * equation code. Conductivities go to log10 before their fit, and the other tables are fitted as
 * they stand. Only then are the functions named by materials, nodes and edges checked for points,
 * and the codes set from the active elements and the head boundaries. The first failure is
 * reported and stops the sequence. Node codes can be rebuilt later without touching the curves,
 * which matters because the log conversion overwrites its input.
 */
#include "seepage/solve/engine/function_setup.h"

#include <cmath>
#include <new>
#include <vector>

#include "framework/core/spline_messages.h"
#include "numerics/boundary_function.h"
#include "numerics/function_spline.h"
#include "platform/base/format.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/solver_problem.h"
#include "solvecore/function_fit.h"

using namespace vh::numerics;
using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::framework;

namespace vh::seepage {

namespace {

// The first four go out with a function's number when a named function has no points, but without
// a number when a fit fails.
constexpr int kConductivityFunctionError = 1118;
constexpr int kWaterContentFunctionError = 1174;
constexpr int kModifierFunctionError = 1131;
constexpr int kBoundaryFunctionError = 1008;
constexpr int kInvalidFunctions = 1173;
constexpr int kInsufficientMemory = 1138;

std::string FunctionName(int number) {
    return vh::Format("\nFunction #%d", number);
}

// The solver's words for what stops a function's fit.
constexpr SplineMessageIds kSolverSplineMessages = {kInvalidFunctions, kInvalidFunctions, kInsufficientMemory,
                                                    kInvalidFunctions};

// Shows one message per recorded failure, in the order they were recorded.
void ReportSplineFailures(const SeepageJob& job, const SplineFailures& failures) {
    for (int k = 0; k < failures.Count(); ++k)
        ReportSeepageMessage(job, SplineMessageId(failures[k], kSolverSplineMessages));
}

// A conductivity of 0 or less has no logarithm: it would carry NaN into every matrix of the run.
bool ConvertConductivitiesToLog(const SeepageJob& job, std::vector<SolverFunctionPoint>& points, int number) {
    // All points are checked before the first is changed, so a refused function keeps its original
    // values. The negated comparison also catches NaN, which would pass a plain test for y <= 0.
    for (const SolverFunctionPoint& point : points) {
        if (!(point.y > 0) || !std::isfinite(point.y)) {
            ReportSeepageMessage(job, kConductivityFunctionError, FunctionName(number));
            return false;
        }
    }
    // Overwrites the table: 1e-5 becomes -5. A second conversion of the same points would refuse
    // that -5, so it must happen once per load.
    for (SolverFunctionPoint& point : points) point.y = std::log10(point.y);
    return true;
}

// Fits one function's slopes (solvecore's fit), in the solver's words when it fails.
bool FitFunction(const SeepageJob& job, std::vector<SolverFunctionPoint>& points, float fitWeight,
                 float exponent, int messageId) {
    SplineFailures failures;
    const bool fitted = vh::solvecore::FitFunctionSlopes(points, fitWeight, exponent, failures);
    // The detailed failures are shown before the general message, and they are shown even if the
    // fit itself reports success.
    ReportSplineFailures(job, failures);
    if (!fitted) ReportSeepageMessage(job, messageId);
    return fitted;
}

bool FitFunctionTable(const SeepageJob& job, std::vector<SolverFunction>& table, int messageId,
                      bool conductivity) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        SolverFunction& function = table[i];
        // An empty entry is allowed here, because nothing may refer to it;
        // CheckNamedFunctionsHavePoints refuses it only when it is named.
        if (function.points.empty()) continue;
        // The conversion has to come before the fit, since the slopes must belong to the log10
        // values that are looked up later.
        if (conductivity && !ConvertConductivitiesToLog(job, function.points, static_cast<int>(i + 1)))
            return false;
        if (!FitFunction(job, function.points, function.fitWeight, function.curveExponent, messageId))
            return false;
    }
    return true;
}

// Boundary functions have their own type and also need their cycle checked, so they are not passed
// through FitFunctionTable.
bool FitBoundaryFunctions(const SeepageJob& job) {
    std::vector<SolverBoundaryFunction>& table = job.problem.boundaryFunctions;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SolverBoundaryFunction& function = table[i];
        if (function.points.empty()) continue;
        if (!FitFunction(job, function.points, function.fitWeight, function.curveExponent,
                         kBoundaryFunctionError)) {
            return false;
        }
        // A cycling function repeats over its end value, which must give it a period.
        if (!vh::numerics::IsValidFunctionCycle(function.cycleFlag, function.endValue)) {
            ReportSeepageMessage(job, kBoundaryFunctionError, FunctionName(static_cast<int>(i + 1)));
            return false;
        }
    }
    return true;
}

template <typename Function>
bool HasPoints(const std::vector<Function>& table, int number) {
    // Number 0 means that no function is named and passes without touching the table. Any other
    // number is 1-based and must lie within the table: 3 reads entry 2.
    return number == 0 || !table[number - 1].points.empty();
}

// A function named by a material, node or edge must have points to be evaluated.
bool CheckNamedFunctionsHavePoints(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    for (const SolverMaterial& material : p.materials) {
        if (!HasPoints(p.conductivityFunctions, material.conductivityFunction)) {
            ReportSeepageMessage(job, kConductivityFunctionError,
                                 FunctionName(material.conductivityFunction));
            return false;
        }
        if (!HasPoints(p.waterContentFunctions, material.waterContentFunction)) {
            ReportSeepageMessage(job, kWaterContentFunctionError,
                                 FunctionName(material.waterContentFunction));
            return false;
        }
    }
    // Nodes and edges name the same two kinds of function, so one check serves both. It stops at
    // the boundary function if that one has no points.
    auto check = [&](int boundaryFunction, int modifierFunction) {
        if (!HasPoints(p.boundaryFunctions, boundaryFunction)) {
            ReportSeepageMessage(job, kBoundaryFunctionError, FunctionName(boundaryFunction));
            return false;
        }
        if (!HasPoints(p.modifierFunctions, modifierFunction)) {
            ReportSeepageMessage(job, kModifierFunctionError, FunctionName(modifierFunction));
            return false;
        }
        return true;
    };
    for (const SolverNode& node : p.nodes) {
        if (!check(node.boundaryFunction, node.modifierFunction)) return false;
    }
    for (const SolverEdgeBoundary& edge : p.edgeBoundaries) {
        if (!check(edge.boundaryFunction, edge.modifierFunction)) return false;
    }
    return true;
}

// Rebuilds every code from nothing in three passes whose order matters. All nodes begin unused,
// nodes of elements with a conductivity function become free, and free nodes with a head boundary
// become prescribed. A node shared by an active and an inactive element is therefore free.
void SetNodeCodes(const SeepageJob& job) {
    const SolverProblem& p = job.problem;
    std::vector<int32_t>& codes = job.run.nodeCodes;
    codes.assign(p.nodes.size(), NODE_UNUSED);
    for (const SolverElement& element : p.elements) {
        if (p.materials[element.material - 1].conductivityFunction == 0) continue;
        for (int node : element.nodes) {
            if (node > 0) codes[node - 1] = NODE_FREE;
        }
    }
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        // A head boundary on a node that no active element reaches stays unused, because that node
        // has no conductivity to form an equation from.
        if (p.nodes[i].boundaryType == vh::seepage::kBoundaryHead && codes[i] != NODE_UNUSED)
            codes[i] = NODE_PRESCRIBED;
    }
}

}  // namespace

int FitFunctionsAndSetNodeCodes(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    // Unused nodes are counted too, so equation numbers and node numbers cover the same range.
    job.run.equationCount = p.NodeCount();
    try {
        // The chain stops at the first failure, but functions already handled stay fitted and
        // conductivities stay in log10. The problem has to be loaded again before another attempt.
        if (!FitFunctionTable(job, p.conductivityFunctions, kConductivityFunctionError, true) ||
            !FitFunctionTable(job, p.waterContentFunctions, kWaterContentFunctionError, false) ||
            !FitFunctionTable(job, p.modifierFunctions, kModifierFunctionError, false) ||
            !FitBoundaryFunctions(job) || !CheckNamedFunctionsHavePoints(job)) {
            return 0;
        }
        SetNodeCodes(job);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, kInsufficientMemory);
        return 0;
    }
    return 1;
}

// Safe to repeat within a run in the sense that it leaves the curves alone: it reads only boundary
// types, elements and materials, so a changed boundary type takes effect here.
int RecomputeNodeCodes(const SeepageJob& job) {
    job.run.equationCount = job.problem.NodeCount();
    SetNodeCodes(job);
    return 1;
}

}  // namespace vh::seepage
