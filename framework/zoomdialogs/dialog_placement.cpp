#include "framework/zoomdialogs/dialog_placement.h"

#include <algorithm>

#include "platform/ui/window.h"

namespace vh::framework {

namespace {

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
    int left = side == 0   ? over.left + over.Width() / 2 - width / 2
               : side == 2 ? over.left
                           : over.right - width;
    int top = side == 0 ? over.top + over.Height() / 2 - height / 2 : over.top;
    vh::Rect desktop = vh::DesktopRect();
    left = std::max(std::min(left, desktop.right - width), 0);
    top = std::max(std::min(top, desktop.bottom - height), 0);
    dialog->Move(vh::Rect{left, top, left + width, top + height});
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
