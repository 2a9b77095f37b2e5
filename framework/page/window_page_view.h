#pragma once
// The drawing view as the page machinery sees it, for a view that is a window of the interface layer.
#include "framework/page/view_surface.h"

namespace vh {
class Window;
}

class WindowPageView : public PageView {
  public:
    explicit WindowPageView(vh::Window* view) : view_(view) {}

    vh::Rect ClientRect() override;
    vh::DeviceInfo Screen() override;
    void WithDc(const std::function<void(vh::DeviceContext&)>& draw) override;
    // The interface layer cannot move the pointer yet: the cursor stays where the user left it.
    void MoveCursorTo(vh::Point client) override;
    void Invalidate(bool erase) override;
    void Update() override;
    // Without a way to move pixels, the uncovered view is painted again as a whole.
    void ScrollClient(int dx, int dy) override;
    // A bar is there when the page is larger than the client area along its axis.
    bool HasScrollBar(bool vertical) override;

  private:
    vh::Window* view_;
};
