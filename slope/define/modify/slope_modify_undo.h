#pragma once
// The one-level undo of Bravik DEFINE's Modify Objects: before each move, scale or delete a copy is taken
// of everything those can change — the points, soil lines, soils, pore-pressure lines and contours, fully
// specified slip surfaces, pressure lines and anchors, the slip grid, blocks, radius, limits and axis, the
// tension crack, and the drawing's sketch objects, texts, pictures, axes and page — and Undo puts it back.
#include <cstdint>

namespace vh::framework {
class UndoFlow;
}

namespace vh::slope {

struct SlopeProblem;

// The undo of the problem, as the Modify Objects dialog runs it (framework/modify/undo_flow.h).
vh::framework::UndoFlow& SlopeModifyUndo(SlopeProblem& problem);

}  // namespace vh::slope
