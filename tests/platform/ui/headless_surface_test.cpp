#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "tests/platform/ui/ui_test_support.h"

namespace vh {
namespace {

class HeadlessSurface : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = CreateWindow(
            1, nullptr,
            [this](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
                if (message == WM_PAINT) painted.push_back(reinterpret_cast<PaintInfo*>(l)->dirty);
                return 0;
            },
            Rect{0, 0, 300, 200});
        SetOffscreenDCProvider([](Window&, const std::function<void(DeviceContext&)>& draw) {
            RecordingDc dc;
            draw(dc);
        });
    }
    void TearDown() override {
        SetOffscreenDCProvider(nullptr);
        UiTest::TearDown();
    }
    // The part painted after a scroll by (dx, dy).
    Rect PaintedAfter(int dx, int dy) {
        painted.clear();
        ScrollWindow(window, dx, dy);
        backend_->Settle();
        EXPECT_EQ(painted.size(), 1u);
        return painted.empty() ? Rect{} : painted.back();
    }
    Window* window = nullptr;
    std::vector<Rect> painted;
};

TEST_F(HeadlessSurface, AScrollPaintsOnlyTheStripItUncovers) {
    struct Case {
        int dx, dy;
        Rect strip;
    };
    const Case cases[] = {
        {0, 30, {0, 0, 300, 30}},      // page moves down: the top is new
        {0, -30, {0, 170, 300, 200}},  // page moves up: the bottom is new
        {25, 0, {0, 0, 25, 200}},      // right: the left edge
        {-25, 0, {275, 0, 300, 200}},  // left: the right edge
        {0, 200, {0, 0, 300, 200}},    // a move of the whole height leaves nothing to keep
        {-400, 0, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(PaintedAfter(c.dx, c.dy), c.strip) << c.dx << "," << c.dy;
}

TEST_F(HeadlessSurface, APartWaitingForItsPaintMovesWithThePixels) {
    const Rect waiting{10, 100, 50, 120};
    InvalidateRect(window, &waiting);
    // Moved up by 30 it lies at 70..90; the uncovered bottom strip joins it in one paint.
    EXPECT_EQ(PaintedAfter(0, -30), (Rect{0, 70, 300, 200}));
    // A waiting part scrolled out of the window is dropped.
    InvalidateRect(window, &waiting);
    EXPECT_EQ(PaintedAfter(0, -150), (Rect{0, 50, 300, 200}));
}

TEST_F(HeadlessSurface, ThePointerMovesAreKeptForTheirWindow) {
    SetCursorPos(window, Point{12, 34});
    SetCursorPos(nullptr, Point{1, 1});  // no window: nothing to move
    ASSERT_EQ(backend_->CursorMoves().size(), 1u);
    EXPECT_EQ(backend_->CursorMoves()[0].window, window->Handle());
    EXPECT_EQ(backend_->CursorMoves()[0].client, (Point{12, 34}));
}

TEST_F(HeadlessSurface, ADisabledScrollBarKeepsItsPlace) {
    ShowScrollBar(window, SB_VERT, true);
    const Rect client = window->ClientRect();
    EXPECT_TRUE(EnableScrollBar(window, SB_VERT, false));
    EXPECT_FALSE(window->ScrollBar(SB_VERT).enabled);
    EXPECT_EQ(window->ClientRect(), client);
    EXPECT_FALSE(EnableScrollBar(window, 7, false));
}

}  // namespace
}  // namespace vh
