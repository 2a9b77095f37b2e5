#pragma once
// The stress rules of the property and boundary functions: what a point of each kind may hold, what a
// boundary function's kind means for the nodes and sides that use it, when a function may not be deleted,
// and a boundary function's value at the load step the drawing shows.
#include "definecore/problem/problem_state.h"

namespace vh {
class Window;
}

namespace vh::stress {

// Messages of the rules.
constexpr int kAllTimesPositiveMessage = 1490;  // "All time values must be >= 0."
constexpr int kHModulusPositiveMessage = 1491;  // "All H-Modulus values must be > 0."
constexpr int kHModulusPressureMessage = 1276;  // "The P.W.P. value must be negative or less than zero."
constexpr int kUsedByMaterialMessage = 1254;    // cannot be deleted: a material uses it
constexpr int kUsedByNodeMessage = 1255;        // ... a node
constexpr int kUsedByEdgeMessage = 1260;        // ... an edge
constexpr int kNodeToEdgeKindMessage = 1261;    // node boundaries using it will be removed
constexpr int kEdgeToNodeKindMessage = 1262;    // edge boundaries using it will be removed
constexpr int kFunctionNumberTooLargeMessage = 1867;  // "Node %d uses function %d. ..."

// The stored point of a function of `kind` (1-4; `boundaryKind` for boundary functions): a spring's
// constant at or below 0 becomes 1e-20, another boundary kind's time below 0 becomes 0 (both "All time
// values must be >= 0."), an H-Modulus at or below 0 becomes 1e-10 ("All H-Modulus values must be > 0.").
// With `report` the change is shown over `owner` and the point refused (0); without, it is made silently
// (1).
int CheckStressFunctionPoint(int kind, int boundaryKind, double& x, double& y, bool report,
                             vh::Window* owner = nullptr);

// A point typed into the editor's fields before it joins the list: an H-Modulus point's P.W.P. above 0 is
// refused with 1276. 1 accepted, 0 after the message.
int CheckTypedStressFunctionPoint(int kind, double x, vh::Window* owner);

// The message that refuses to delete function `number` of `kind` while something uses it: a material's
// B-, A- or H-Modulus function (1254), a node's X or Y function (1255), a side's function (1260); 0 when
// nothing uses it.
int StressFunctionInUse(const vh::definecore::ProblemState& problem, int kind, int number);

// The warning a change of a boundary function's kind calls for: from a node kind to an edge kind while a
// node uses it (1261), from an edge kind to a node kind while a side uses it (1262); 0 for none.
int BoundaryKindChangeWarning(const vh::definecore::ProblemState& problem, int number, int oldKind,
                              int newKind);

// What follows a boundary function's change of kind: a node using it as its X function takes the X type
// of the new kind when it is an X kind (1, 3, 5) and else loses its X condition; the same in y with 2, 4,
// 6; a side using it for either value loses its pressure, both values and both functions.
void ApplyBoundaryKindChange(vh::definecore::ProblemState& problem, int number, int newKind);

// The value of boundary function `number` the drawing shows at `shownStep`: a spring's first constant that
// is not 0 (0 when all are); another kind's curve at the step's elapsed time (time 0 at step 0 or without
// steps). 0 when the function does not exist or has fewer than two points.
int GetStressBoundaryFunctionValue(const vh::definecore::ProblemState& problem, int number, int shownStep,
                                   float& value);

// A boundary function numbered beyond what a node row's two digits hold cannot be written with the
// nodes: the function-number dialog and the import refuse such a number for a node kind.
bool BoundaryFunctionNumberFits(int number);

}  // namespace vh::stress
