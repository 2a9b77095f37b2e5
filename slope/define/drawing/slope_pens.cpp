/*
 * Answers the red pens 12 to 14 itself and passes other numbers to the framework's pens, so
 * drawing code can look up both sets through one call.
 */
#include "slope/define/drawing/slope_pens.h"

#include "framework/palette/palette.h"
#include "framework/view/drawing_pass.h"

namespace vh::slope {

vh::Pen SlopeDrawingPen(int index) {
    switch (index) {
        case kPenBeingDrawn:
            return vh::Pen{PS_DASH, 2, vh::framework::kRed};
        case kPenEdited:
            return vh::Pen{PS_SOLID, 4, vh::framework::kRed};
        case 14:
            return vh::Pen{PS_DOT, 4, vh::framework::kRed};
        default:
            return vh::framework::DrawingPen(index);
    }
}

}  // namespace vh::slope
