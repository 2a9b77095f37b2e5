/*
 * Keeps functions consistent with the nodes, sides and materials that refer to them by number. It
 * corrects or refuses single points, finds what still uses a function before it is deleted or
 * changes kind, and carries a change of kind through to the nodes and sides. It also works out the
 * value of a boundary function for a load step. In the referring fields 0 means no function, a
 * rule the searches depend on. Apart from messages shown over the owner window, the functions work
 * only on what they are passed.
 */
#include "stress/define/functions/stress_function_rules.h"

#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/messages.h"
#include "numerics/function_spline.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"

using vh::definecore::EdgeRecord;
using vh::definecore::FunctionRecord;
using vh::definecore::NodeRecord;
using vh::definecore::ProblemState;

namespace vh::stress {

namespace {

// Put in place of values at or below 0, so that the stored value stays above 0 while being
// negligibly small.
constexpr double kSmallestSpring = 1e-20;
constexpr double kSmallestHModulus = 1e-10;

// Looks at both directions of every node in use. Number 0 would match each node that lacks a
// function in x or y.
bool NodeUses(const ProblemState& problem, int number) {
    for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        if (n.number != 0 && (Stress(n).xFunction == number || Stress(n).yFunction == number)) return true;
    }
    return false;
}

bool EdgeUses(const ProblemState& problem, int number) {
    for (const EdgeRecord& e : MeshOf(problem.tables).edges) {
        if (Stress(e).function1 == number || Stress(e).function2 == number) return true;
    }
    return false;
}

}  // namespace

// Tests the constant (y) of a spring, the time (x) of another boundary kind and the modulus (y) of
// an H-Modulus function; other kinds pass unchanged. The correction is made before `report` is
// looked at, so a refused point is already altered in the caller's variables: a spring constant of
// -5 comes back as 1e-20 with result 0, and a second call with it returns 1.
int CheckStressFunctionPoint(int kind, int boundaryKind, double& x, double& y, bool report,
                             vh::Window* owner) {
    int message = 0;
    if (kind == kBoundaryFunction && IsSpringBoundaryKind(boundaryKind)) {
        if (y <= 0) {
            y = kSmallestSpring;
            message = kAllTimesPositiveMessage;
        }
    } else if (kind == kBoundaryFunction) {
        if (x < 0) {
            x = 0;
            message = kAllTimesPositiveMessage;
        }
    } else if (kind == kHModulusFunction && y <= 0) {
        y = kSmallestHModulus;
        message = kHModulusPositiveMessage;
    }
    if (message == 0 || !report) return 1;
    vh::framework::ShowResourceMessage(owner, message);
    return 0;
}

// Unlike CheckStressFunctionPoint this leaves the value as typed and only refuses it; a pressure
// of exactly 0 passes.
int CheckTypedStressFunctionPoint(int kind, double x, vh::Window* owner) {
    if (kind != kHModulusFunction || x <= 0) return 1;
    vh::framework::ShowResourceMessage(owner, kHModulusPressureMessage);
    return 0;
}

int StressFunctionInUse(const ProblemState& problem, int kind, int number) {
    // Without this, 0 would be found in every node, side or material that has no function.
    if (number == 0) return 0;
    if (kind == kBoundaryFunction) {
        // Nodes are searched first, so a function used by both a node and a side is reported as
        // used by a node.
        if (NodeUses(problem, number)) return kUsedByNodeMessage;
        if (EdgeUses(problem, number)) return kUsedByEdgeMessage;
        return 0;
    }
    const StressTables* part = FindStressPart(problem);
    if (part == nullptr) return 0;
    for (const StressMaterial& m : part->materials.Slots()) {
        if (m.number == 0) continue;
        // Any kind that is neither the B nor the A coefficient is compared with the H-Modulus
        // function, boundary functions having been dealt with above.
        const int used = kind == kBCoefficientFunction   ? m.bFunction
                         : kind == kACoefficientFunction ? m.aFunction
                                                         : m.hFunction;
        if (used == number) return kUsedByMaterialMessage;
    }
    return 0;
}

// The kinds are compared before the tables are searched, so nodes or sides are gone through only
// when the change crosses from one group to the other.
int BoundaryKindChangeWarning(const ProblemState& problem, int number, int oldKind, int newKind) {
    if (IsNodeBoundaryKind(oldKind) && IsEdgeBoundaryKind(newKind) && NodeUses(problem, number))
        return kNodeToEdgeKindMessage;
    if (IsEdgeBoundaryKind(oldKind) && IsNodeBoundaryKind(newKind) && EdgeUses(problem, number))
        return kEdgeToNodeKindMessage;
    return 0;
}

void ApplyBoundaryKindChange(ProblemState& problem, int number, int newKind) {
    // 0 would match every node and side without a function and wipe conditions given as plain
    // values.
    if (number == 0) return;
    for (NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
        if (n.number == 0) continue;
        StressNodeFields& f = Stress(n);
        // X and Y are judged separately. If the new kind is 3, an X kind, a node using the
        // function in x takes the matching type, while one using it in y loses its Y condition.
        if (f.xFunction == number) {
            if (IsXBoundaryKind(newKind)) {
                f.xType = static_cast<std::uint8_t>(NodeTypeOfBoundaryKind(newKind));
            } else {
                // Type, function and action go together, so no half-defined condition is left
                // behind.
                f.xType = kNoNodeCondition;
                f.xFunction = 0;
                f.xAction = 0.0f;
            }
        }
        if (f.yFunction == number) {
            if (IsYBoundaryKind(newKind)) {
                f.yType = static_cast<std::uint8_t>(NodeTypeOfBoundaryKind(newKind));
            } else {
                f.yType = kNoNodeCondition;
                f.yFunction = 0;
                f.yAction = 0.0f;
            }
        }
    }
    for (EdgeRecord& e : MeshOf(problem.tables).edges) {
        StressEdgeFields& f = Stress(e);
        if (f.function1 != number && f.function2 != number) continue;
        // The new kind is not consulted: a side using the function at either end is cleared whole,
        // even if its other end uses a different function.
        f.pressureType = kNoPressure;
        f.action1 = f.action2 = 0.0f;
        f.function1 = f.function2 = 0;
    }
}

int GetStressBoundaryFunctionValue(const ProblemState& problem, int number, int shownStep, float& value) {
    const FunctionRecord* f = problem.tables.functions[kBoundaryFunction - 1].Find(number);
    // On this return `value` is left as the caller had it.
    if (f == nullptr || f->PointCount() < 2) return 0;
    if (IsSpringBoundaryKind(f->boundaryType)) {
        value = 0.0f;
        // Takes the first constant that is not 0 in point order: 0, 0, 250 gives 250. The shown
        // step plays no part for a spring.
        for (const vh::numerics::FunctionPoint& p : f->points) {
            if (p.y != 0.0f) {
                value = p.y;
                break;
            }
        }
        return 1;
    }
    const std::vector<vh::definecore::TimeStepRecord>& steps = MeshOf(problem.tables).timeSteps;
    // Steps count from 1 while the vector counts from 0, so step 1 reads the first record. A step
    // outside the table falls back to time 0: with three steps, both 0 and 4 do.
    const float time = shownStep >= 1 && shownStep <= static_cast<int>(steps.size())
                           ? steps[static_cast<std::size_t>(shownStep - 1)].elapsedTime
                           : 0.0f;
    // The problem is const, so the spline is prepared on a copy of the points; Weighted_Spline has
    // to run before the curve is evaluated.
    std::vector<vh::numerics::FunctionPoint> points = f->points;
    vh::numerics::Weighted_Spline(points.data(), static_cast<int>(points.size()), f->exponent);
    value = vh::numerics::EvaluateFunctionSpline(points.data(), static_cast<int>(points.size()), time);
    return 1;
}

// 0 and negative numbers fail too, as 0 is kept for no function.
bool BoundaryFunctionNumberFits(int number) {
    return number >= 1 && number <= kLargestNodeFunction;
}

}  // namespace vh::stress
