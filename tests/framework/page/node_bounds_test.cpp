#include "framework/page/node_bounds.h"

#include <gtest/gtest.h>

#include "fake_view.h"
#include "test_node.h"

using namespace vh::framework;

namespace {

// A node cached at world (0, 0) of the built-in page; the view's window origin is (0, -1238), and one
// logical unit is 96 / 254 of a pixel. The recording context makes 10-point digits 18 units wide and
// 35 high.
const std::vector<TestNode> kNodes = {{1, 0, 0, 191, -1841}, {0}, {3, 2, 0, 291, -1841}};

NodeLabelStyle Numbers(bool shown) {
    NodeLabelStyle style;
    style.numbersShown = shown;
    style.font.faceName = "Arial";
    return style;
}

TEST(NodeLabelRect, SymbolAndNumberAreaInPixels) {
    struct Case {
        const char* name;
        float zoom;
        bool numbers;
        int overhang;  // reported by an installed measure, -1 for none installed
        vh::Rect rect;
    } cases[] = {
        // logical left 191 - 7 - 10, right 191 + 18 + 7 + 10, top -1841 + 35 + 17, bottom -1841 - 17
        {"number shown", 1, true, -1, {66, 208, 85, 234}},
        {"symbol only", 1, false, -1, {66, 221, 79, 234}},
        {"an overhang moves the number left", 1, true, 8, {63, 208, 82, 234}},
        {"symbol half-size stops at 5", 0.5f, false, -1, {67, 222, 78, 234}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView view(400, 300);
        StartPage();
        g_zoom = c.zoom;  // the cached position stays; only sizes follow the zoom
        if (c.overhang >= 0) {
            SetTextBlockMeasure([&](vh::DeviceContext& dc, std::string_view text, vh::Size* size) {
                *size = dc.GetTextExtent(text);
                return c.overhang;
            });
        }
        EXPECT_EQ(GetNodeLabelRect(kNodes, 1, Numbers(c.numbers)), c.rect);
        SetTextBlockMeasure(nullptr);
    }
}

TEST(NodeLabelRect, NumbersOutsideTheTableCoverNothing) {
    FakeView view(400, 300);
    StartPage();
    for (int number : {0, 2, 4, -1}) EXPECT_EQ(GetNodeLabelRect(kNodes, number, Numbers(true)), vh::Rect{});
}

TEST(NodesPageBounds, UnitesThePositionsAndEveryLabel) {
    FakeView view(400, 300);
    StartPage();
    int numbers[] = {1, 3, 2, 99};  // free and unknown numbers are left out
    vh::Rect bounds = GetNodesPageBounds(kNodes, numbers, 4, Numbers(true));
    // node 3 lies 100 units (38 pixels) right of node 1
    EXPECT_EQ(bounds, (vh::Rect{66, 208, 123, 234}));
    vh::Rect single = GetNodesPageBounds(kNodes, numbers, 1, Numbers(false));
    EXPECT_EQ(single, GetNodeLabelRect(kNodes, 1, Numbers(false)));
}

}  // namespace
