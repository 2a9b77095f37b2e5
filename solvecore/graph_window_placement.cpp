/*
 * Places one rectangle near another by trying spots in a fixed order and returning the first with
 * enough room. The size is first cut to the desktop, and the room on the four sides of the owner
 * then decides between beside, below and above.
 */
#include "solvecore/graph_window_placement.h"

#include <algorithm>

namespace vh::solvecore {

namespace {

// The top that keeps a rectangle of that height on the desktop, as near to `top` as can be.
int TopOnDesktop(int top, int height, const vh::Rect& desktop) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    return std::clamp(top, desktop.top, std::max(desktop.top, desktop.bottom - height));
}

int LeftOnDesktop(int left, int width, const vh::Rect& desktop) {
    return std::clamp(left, desktop.left, std::max(desktop.left, desktop.right - width));
}

}  // namespace

vh::Rect ConvergenceGraphPlacement(const vh::Rect& owner, vh::Size size, const vh::Rect& desktop) {
    const int width = std::min(size.cx, desktop.Width());
    const int height = std::min(size.cy, desktop.Height());
    const int roomRight = desktop.right - owner.right, roomLeft = owner.left - desktop.left;
    const int roomBelow = desktop.bottom - owner.bottom, roomAbove = owner.top - desktop.top;
    const bool rightSide = roomRight >= roomLeft;
    const int sideRoom = rightSide ? roomRight : roomLeft;
    const auto beside = [&](int w) {
        const int left = rightSide ? owner.right : owner.left - w;
        const int top = TopOnDesktop(owner.top, height, desktop);
        return vh::Rect{left, top, left + w, top + height};
    };
    // With 300 free at the side and a width of 400, 300 is below 320, so the space under or above
    // is tried first.
    if (sideRoom >= std::min(width, kSmallestGraphWidth)) return beside(std::min(width, sideRoom));
    const int underRoom = std::max(roomBelow, roomAbove);
    if (underRoom >= std::min(height, kSmallestGraphHeight)) {
        const int h = std::min(height, underRoom);
        const int top = roomBelow >= roomAbove ? owner.bottom : owner.top - h;
        const int left = LeftOnDesktop(owner.left, width, desktop);
        return vh::Rect{left, top, left + width, top + h};
    }
    if (sideRoom >= std::min(width, kNarrowestGraphWidth)) return beside(std::min(width, sideRoom));
    // Desktop 0 to 1000, owner 100 to 900, width 400: left starts at 900 and is pulled back to
    // 600.
    const vh::Rect r = beside(width);
    const int left = LeftOnDesktop(r.left, width, desktop);
    return vh::Rect{left, r.top, left + width, r.bottom};
}

}  // namespace vh::solvecore
