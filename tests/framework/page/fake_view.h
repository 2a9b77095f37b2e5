#pragma once
// A drawing view of a given client size that remembers what the page machinery asked of it.
#include <memory>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/scrolling.h"
#include "framework/page/view_surface.h"
#include "framework/page/zoom.h"
#include "platform/gdi/recording_dc.h"

class FakeView : public vh::framework::PageView {
  public:
    FakeView(int width, int height) : client_{0, 0, width, height} { vh::framework::SetPageView(this); }
    ~FakeView() override { vh::framework::SetPageView(nullptr); }

    vh::Rect ClientRect() override { return client_; }
    vh::DeviceInfo Screen() override { return vh::DeviceInfo{client_.right, client_.bottom, 96, 96}; }
    void WithDc(const std::function<void(vh::DeviceContext&)>& draw) override {
        vh::RecordingDc dc(Screen());
        draw(dc);
        feedback = dc.Calls();
    }
    void MoveCursorTo(vh::Point client) override { cursor.push_back(client); }
    void Invalidate(bool) override { ++invalidations; }
    void InvalidateArea(const vh::Rect& device) override { areas.push_back(device); }
    void Update() override { ++updates; }
    void ScrollClient(int dx, int dy) override { scrolls.push_back(vh::Point{dx, dy}); }
    bool HasScrollBar(bool vertical) override { return vertical ? verticalBar : horizontalBar; }
    void MarkModified() override { ++modifiedMarks; }

    vh::Rect client_;
    std::vector<vh::DrawCall> feedback;  // the calls on the last context of WithDc
    std::vector<vh::Point> cursor;
    std::vector<vh::Point> scrolls;
    std::vector<vh::Rect> areas;  // what InvalidateArea asked for, in order
    int invalidations = 0;
    int updates = 0;
    int modifiedMarks = 0;
    bool verticalBar = true;
    bool horizontalBar = true;
};

// The built-in page (10.5 x 8 inch, origin 0.75 inch, metres at 1:200, zoom 1) seen through the view,
// with the client size and scroll records the paint preparation would leave.
inline void StartPage() {
    vh::framework::ResetPageState();
    vh::framework::ResetZoomHistory();
    vh::framework::RefreshClientSizeLogical();
    vh::framework::g_scrollMapping[0] = vh::framework::ScrollMapping{};
    vh::framework::g_scrollMapping[1] = vh::framework::ScrollMapping{};
    vh::framework::FillScrollMappings();
}
