/*
 * Moves dialogs to screen positions worked out from the client area of one shared drawing view.
 * While that view is null or destroyed, the placing functions leave the dialog where it is. One
 * path puts the dialog at a fixed place and clamps it to the desktop; the other picks the corner
 * that hides the least of the given rectangles.
 */
#include "framework/zoomdialogs/dialog_placement.h"

#include <algorithm>

#include "platform/ui/window.h"

namespace vh::framework {

namespace {

// Not owned here. The placing functions call IsDestroyed through it, so the object must stay valid
// until another view or null is set.
vh::Window* g_placementView = nullptr;

}  // namespace

void SetDialogPlacementView(vh::Window* view) {
    g_placementView = view;
}

void PlaceDialogOverView(vh::Window* dialog, int side) {
    if (!dialog || !g_placementView || g_placementView->IsDestroyed()) return;
    vh::Rect client = g_placementView->ClientRect();
    vh::Point topLeft = vh::ClientToScreen(g_placementView, vh::Point{client.left, client.top});
    vh::Rect over{topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
    vh::Rect own = vh::ScreenRect(dialog);
    int width = own.Width();
    int height = own.Height();
    // For a view from x 100 to 900 and a dialog 300 wide, side 0 gives 100 + 400 - 150 = 350, side
    // 2 gives 100 and other values give 600.
    int left = side == 0   ? over.left + over.Width() / 2 - width / 2
               : side == 2 ? over.left
                           : over.right - width;
    int top = side == 0 ? over.top + over.Height() / 2 - height / 2 : over.top;
    vh::Rect desktop = vh::DesktopRect();
    // The lower bound is applied last, so a dialog larger than the desktop starts at 0 and keeps
    // its top-left corner in sight.
    left = std::max(std::min(left, desktop.right - width), 0);
    top = std::max(std::min(top, desktop.bottom - height), 0);
    dialog->Move(vh::Rect{left, top, left + width, top + height});
}

namespace {

long long Covered(const vh::Rect& a, const std::vector<vh::Rect>& avoid) {
    long long covered = 0;
    for (const vh::Rect& b : avoid) {
        // A negative width or height means the two rectangles are apart. Areas are simply added,
        // so a spot under two rectangles of `avoid` counts twice.
        const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
        const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        // A point's rectangle may be empty: what it touches still counts.
        if (w >= 0 && h >= 0) covered += std::max(w, 1LL) * std::max(h, 1LL);
    }
    return covered;
}

}  // namespace

vh::Rect CornerClearOf(const vh::Rect& area, vh::Size size, const std::vector<vh::Rect>& avoid,
                       vh::Point away, int margin) {
    // When `size` does not fit, right falls back to left (and bottom to top), so the corners
    // coincide instead of crossing over.
    const int left = area.left + margin, right = std::max(area.right - margin - size.cx, left);
    const int top = area.top + margin, bottom = std::max(area.bottom - margin - size.cy, top);
    // The corner across from `away`, then the one across only sideways, the one across only up or
    // down, and the corner nearest it.
    const bool awayRight = away.x >= (area.left + area.right) / 2;
    const bool awayLow = away.y >= (area.top + area.bottom) / 2;
    // With `away` at the bottom left, farX is the right edge and farY the top, so the top-right
    // corner is tried first.
    const int farX = awayRight ? left : right, nearX = awayRight ? right : left;
    const int farY = awayLow ? top : bottom, nearY = awayLow ? bottom : top;
    const vh::Point corners[] = {{farX, farY}, {farX, nearY}, {nearX, farY}, {nearX, nearY}};
    vh::Rect best{};
    long long least = -1;
    for (const vh::Point& c : corners) {
        const vh::Rect r{c.x, c.y, c.x + size.cx, c.y + size.cy};
        const long long covered = Covered(r, avoid);
        // Strictly less, so on a tie the corner tried earlier wins; -1 marks that none has been
        // measured yet.
        if (least < 0 || covered < least) {
            least = covered;
            best = r;
        }
        if (covered == 0) break;
    }
    return best;
}

void PlaceDialogClearOf(vh::Window* dialog, const std::vector<vh::Rect>& shown) {
    if (!dialog || !g_placementView || g_placementView->IsDestroyed()) return;
    const vh::Rect client = g_placementView->ClientRect();
    const vh::Point topLeft = vh::ClientToScreen(g_placementView, vh::Point{client.left, client.top});
    const vh::Rect over{topLeft.x, topLeft.y, topLeft.x + client.Width(), topLeft.y + client.Height()};
    const vh::Rect own = vh::ScreenRect(dialog);
    // From the bottom-left, so that the top-right corner, where the tool dialogs stand, comes first.
    const vh::Rect place =
        CornerClearOf(over, vh::Size{own.Width(), own.Height()}, shown, vh::Point{over.left, over.bottom}, 0);
    dialog->Move(vh::FitOnDesktop(place));
}

void CentreDialogOverView(vh::Window* dialog) {
    PlaceDialogOverView(dialog, 0);
}
void PlaceDialogAtViewRight(vh::Window* dialog) {
    PlaceDialogOverView(dialog, 1);
}
void PlaceDialogAtViewLeft(vh::Window* dialog) {
    PlaceDialogOverView(dialog, 2);
}

}  // namespace vh::framework
