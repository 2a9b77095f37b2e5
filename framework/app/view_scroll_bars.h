#pragma once
// The drawing view's own scroll bars: always there, greyed along an axis where the page fits the window,
// and showing the page position the paint left in g_viewScrollBars.
namespace vh {
class Window;
}

namespace vh::framework {

// Gives the view both bars (at creation).
void AttachViewScrollBars(vh::Window* view);

// Puts one axis (kHorizontalBar, kVerticalBar) of g_viewScrollBars on the view: range, thumb, arrows.
void ShowViewScrollBar(int axis);

}  // namespace vh::framework
