#pragma once
// The dialog that completes a drawn grid (3192 "Draw Slip Surface Grid") or block (3184 "Draw Block
// Increments"): the counts along the edges and, for a block, its projection angles. Cancel puts the
// definition back as it was before the drawing and removes the corners the drawing created.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh {
class Window;
}

namespace vh::slope {

// Messages the slip dialogs share.
constexpr int kMsgAngleNotReal = 3612;
constexpr int kMsgIncrementNotPositive = 3613;

// The angle range of a block's side for the direction of movement (0 left to right, 1 right to left).
struct ProjectionRange {
    float minimum, maximum;
};
ProjectionRange LeftAngleRange(int direction);
ProjectionRange RightAngleRange(int direction);

// 1 after OK, 0 after Cancel. `mode` is the drawing mode: 102 the grid, 112 the left block, 113 the right.
int RunIncrementsDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state, int mode);

}  // namespace vh::slope
