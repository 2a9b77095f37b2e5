/*
 * Prepares the run's fitted copies of the problem's functions and evaluates them during the steps.
 * Preparation also fills the elastic values per point, tabulates boundary values by time step and
 * clears the result arrays, so it has to come before any lookup here. The lookups take 1-based
 * function numbers and read the fitted tables; one gives a value, one a slope bounded from below,
 * and one combines the A and B functions into the two factors of the undrained pore pressure
 * change.
 */
#include "stress/solve/stress_property_functions.h"

#include <cmath>
#include <string>

#include "numerics/function_spline.h"
#include "solvecore/function_fit.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_messages.h"

using namespace vh::numerics;

namespace vh::stress {

namespace {

// Lower bound of the returned secant slope, which keeps it positive for callers.
constexpr float kLeastSecantSlope = 1e-25f;

// Fits the slopes in place and stops at the first function that fails. Functions without points
// are passed over, so a lookup still has to check for an empty table.
bool FitTable(const StressJob& job, std::vector<StressSolverFunction>& table, int failureMessage) {
    for (StressSolverFunction& f : table) {
        if (f.points.empty()) continue;
        SplineFailures failures;
        if (!vh::solvecore::FitFunctionSlopes(f.points, f.fitWeight > 0 ? f.fitWeight : 0.0f, f.curveExponent,
                                              failures)) {
            job.Message(failureMessage);
            return false;
        }
    }
    return true;
}

float ValueAt(const StressSolverFunction& f, float x) {
    // A cyclic function repeats after endX: with endX = 12, x = 30 is read at 6, and x = 24 at 0
    // rather than at 12. The caller must have checked that the function has points.
    if (f.cycle > 0) x = std::fmod(x, f.endX);
    return EvaluateFunctionSpline(f.points.data(), static_cast<int>(f.points.size()), x);
}

}  // namespace

int PrepareStressProblem(const StressJob& job, const StressEquationLayout& layout) {
    const StressProblem& p = job.problem;
    StressRunState& run = job.run;
    run.counts.added = run.counts.removed = 0;

    // Three floats per point, of which the loop sets the first two from the material; the third
    // stays 0.
    run.gaussElasticValues.assign(static_cast<std::size_t>(3 * layout.gaussPointCount), 0.0f);
    for (std::size_t e = 0; e < p.elements.size() && e < layout.firstGaussPoint.size(); ++e) {
        const StressSolverElement& element = p.elements[e];
        const StressSolverMaterial& m = p.materials[static_cast<std::size_t>(element.material - 1)];
        for (int g = 0; g < element.integrationOrder; ++g) {
            const std::size_t at = 3 * static_cast<std::size_t>(layout.firstGaussPoint[e] + g);
            run.gaussElasticValues[at] = m.p[0];
            run.gaussElasticValues[at + 1] = m.q[0];
        }
    }

    // The run fits copies: the problem keeps the functions as read, so a second run fits the same curves.
    run.boundaryFunctions = p.boundaryFunctions;
    for (StressSolverFunction& f : run.boundaryFunctions) {
        // Springs are fitted and evaluated in log10 of the spring constant (the reader let only positive
        // constants through).
        if (IsSpringBoundaryKind(f.boundaryKind)) {
            // The logarithm has to be taken before the fit, because the slopes are fitted to these
            // values. It is taken on the run's copy, so a further run does not apply it twice.
            for (SolverFunctionPoint& point : f.points) point.y = std::log10(point.y);
        }
    }
    if (!FitTable(job, run.boundaryFunctions, kMsgInvalidBoundaryFunctionFit)) return 0;

    run.stepFunctionValues.assign(run.boundaryFunctions.size(), StepFunctionValues{});
    for (std::size_t k = 0; k < run.boundaryFunctions.size(); ++k) {
        const StressSolverFunction& f = run.boundaryFunctions[k];
        // Functions without points and kinds from kNodalXSpring on keep an empty step list, so a
        // reader must not index it by step unchecked.
        if (f.points.empty() || f.boundaryKind >= kNodalXSpring) continue;
        std::vector<StepFunctionValues::Step>& steps = run.stepFunctionValues[k].steps;
        steps.resize(p.timeSteps.size());
        for (std::size_t i = 0; i < p.timeSteps.size(); ++i) {
            steps[i].value = ValueAt(f, p.timeSteps[i].elapsedTime);
            // The first increment is the whole value, so the increments up to a step add up to its
            // value: values 5, 8, 6 give increments 5, 3, -2.
            steps[i].increment = i == 0 ? steps[i].value : steps[i].value - steps[i - 1].value;
        }
    }

    run.aFunctions = p.aFunctions;
    run.bFunctions = p.bFunctions;
    run.hFunctions = p.hFunctions;
    run.waterContentFunctions = p.waterContentFunctions;
    if (!FitTable(job, run.aFunctions, kMsgInvalidAFunctionFit) ||
        !FitTable(job, run.bFunctions, kMsgInvalidBFunctionFit) ||
        !FitTable(job, run.hFunctions, kMsgInvalidHFunctionFit) ||
        !FitTable(job, run.waterContentFunctions, kMsgInvalidWaterContentFit))
        return 0;

    run.totalDisplacement.assign(static_cast<std::size_t>(run.equationCount), 0.0f);
    run.slipSpringForces.clear();
    // This zeroes the state values as well, so InitializeModelState has to run after it or its
    // starting values are lost.
    run.points.Allocate(layout.gaussPointCount);
    return 1;
}

int EvaluateTableFunction(const StressJob& job, const std::vector<StressSolverFunction>& table, int number,
                          float x, float& value) {
    if (number < 1 || number > static_cast<int>(table.size()) ||
        table[static_cast<std::size_t>(number - 1)].points.empty()) {
        job.Message(kMsgFunctionNumberNotPositive);
        // On failure a number of 0 or more hands back x itself, while a negative one leaves
        // `value` as the caller set it. Both still return 0.
        if (number >= 0) value = x;
        return 0;
    }
    value = ValueAt(table[static_cast<std::size_t>(number - 1)], x);
    return 1;
}

int GetFunctionSecantSlope(const StressJob& job, const std::vector<StressSolverFunction>& table, int number,
                           float x1, float x2, float& slope) {
    if (number < 1 || number > static_cast<int>(table.size())) {
        job.Message(kMsgFunctionNumberNotPositive);
        return 0;
    }
    const std::vector<SolverFunctionPoint>& points = table[static_cast<std::size_t>(number - 1)].points;
    if (points.empty()) {
        job.Message(kMsgNoDataPoints, std::to_string(number));
        return 0;
    }
    const int n = static_cast<int>(points.size());
    const float middle = (x1 + x2) / 2;
    // Points closer than 1 % of their mean use the derivative at the middle, as the quotient would
    // lose its digits or divide by zero. For 100 and 100.5 the difference 0.5 is below 1.0025, so
    // the derivative is taken; 100 and 102 use the secant.
    if (std::fabs(x1 - x2) <= std::fabs(0.01f * middle)) {
        slope = EvaluateFunctionSplineDerivative(points.data(), n, middle);
    } else {
        float y1 = EvaluateFunctionSplineExtended(points.data(), n, x1);
        // Extrapolation below the first point may turn negative; it is cut to 0 before the slope
        // is formed.
        if (x1 < points.front().x && y1 < 0) y1 = 0;
        const float y2 = EvaluateFunctionSplineExtended(points.data(), n, x2);
        slope = (y1 - y2) / (x1 - x2);
    }
    // Written as a negated comparison so that a NaN slope is also replaced by the bound, along
    // with zero and negative slopes.
    if (!(slope >= kLeastSecantSlope)) slope = kLeastSecantSlope;
    return 1;
}

int EvaluatePorePressureParameters(const StressJob& job, float& a, float& b, float xB, float xA,
                                   int element) {
    const StressProblem& p = job.problem;
    const StressRunState& run = job.run;
    const StressSolverMaterial& m =
        p.materials[static_cast<std::size_t>(p.elements[static_cast<std::size_t>(element)].material - 1)];
    // Both start at 0, so a material without a B function, or with an undefined one, generates no
    // pore pressure although 1 is returned.
    b = 0;
    a = 0;
    if (m.bFunction > 0) {
        const bool defined = m.bFunction <= static_cast<int>(run.bFunctions.size()) &&
                             !run.bFunctions[static_cast<std::size_t>(m.bFunction - 1)].points.empty();
        if (!defined) {
            // No pore pressure is generated, as without a B function.
            job.Message(kMsgInvalidBFunction);
            return 1;
        }
        // B is capped at 1, and it must be known before `a`, which is multiplied by it.
        b = std::fmin(ValueAt(run.bFunctions[static_cast<std::size_t>(m.bFunction - 1)], xB), 1.0f);
    }
    if (m.aFunction >= 1 && m.aFunction <= static_cast<int>(run.aFunctions.size()) &&
        !run.aFunctions[static_cast<std::size_t>(m.aFunction - 1)].points.empty()) {
        const float aValue = ValueAt(run.aFunctions[static_cast<std::size_t>(m.aFunction - 1)], xA);
        // Folds A, B and 1/sqrt(2) into one factor for the deviator in ComputePorePressureChange.
        // A = 0.8 and B = 0.9 give 0.4667 * 0.9 * 0.7071 = 0.297. Without an A function `a` stays
        // 0, which has the same effect as A = 1/3: only the mean stress change counts.
        a = static_cast<float>((aValue - 0.333333333333333) * b * 0.7071067811865476);
    }
    return 1;
}

}  // namespace vh::stress
