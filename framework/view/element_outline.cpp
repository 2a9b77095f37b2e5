/*
 * Turns an element's node numbers into page points and hatches that outline when the element
 * reaches infinity. The pass must already hold the node positions, since corners are looked up
 * without a check.
 */
#include "framework/view/element_outline.h"

namespace vh::framework {

void BuildElementOutline(const DrawingPass& pass, const std::int32_t (&nodes)[8],
                         std::vector<vh::Point>& outline) {
    constexpr int kCornerSlots = 4;
    outline.clear();
    const int corners = nodes[3] != 0 ? 4 : 3;
    for (int c = 0; c < corners; ++c) {
        outline.push_back(pass.NodePosition(nodes[c]));
        // Corner c pairs with slot 4 + c, so a triangle reads slots 4 to 6 and leaves slot 7
        // alone.
        const int mid = nodes[kCornerSlots + c];
        if (mid != 0 && pass.IsPlacedNode(mid)) outline.push_back(pass.NodePosition(mid));
    }
}

int InfiniteElementHatch(int xInfinity, int yInfinity) {
    if (xInfinity != 0 && yInfinity != 0) return HS_CROSS;
    return xInfinity != 0 ? HS_HORIZONTAL : HS_VERTICAL;
}

void HatchInfiniteElement(DrawingPass& pass, const std::vector<vh::Point>& outline, int xInfinity,
                          int yInfinity) {
    if (xInfinity == 0 && yInfinity == 0) return;
    // The null pen keeps Polygon from drawing a border.
    pass.UsePen(vh::Pen{PS_NULL, 0, kBlack});
    pass.UseBrush(
        vh::Brush{BS_HATCHED, pass.Coloured(kHatchGrey), InfiniteElementHatch(xInfinity, yInfinity), {}});
    pass.Dc().Polygon(outline.data(), static_cast<int>(outline.size()));
}

}  // namespace vh::framework
