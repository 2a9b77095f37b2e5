#pragma once
// The drawing view as the page machinery sees it, for a view that is a window of the interface layer.
#include "framework/page/view_surface.h"

namespace vh {
class Window;
}

namespace vh::framework {

class WindowPageView : public PageView {
  public:
    explicit WindowPageView(vh::Window* view) : view_(view) {}

    vh::Rect ClientRect() override;
    vh::DeviceInfo Screen() override;
    void WithDc(const std::function<void(vh::DeviceContext&)>& draw) override;
    // Where the display forbids moving the pointer, it stays where the user left it.
    void MoveCursorTo(vh::Point client) override;
    void Invalidate(bool erase) override;
    void InvalidateArea(const vh::Rect& device) override;
    void Update() override;
    // The pixels already drawn move; only the uncovered strips are painted again.
    void ScrollClient(int dx, int dy) override;
    // A bar is there when the page is larger than the client area along its axis.
    bool HasScrollBar(bool vertical) override;

  private:
    vh::Window* view_;
};

}  // namespace vh::framework
