/*
 * Checks the stress symbols' geometry against tables of worked cases: lengths at several zooms,
 * line angles, the arrow head's drawing calls and the element side that lies on an edge. The
 * lengths depend on the global zoom, so the tests that need one set it before calling, and the
 * fixture puts the old value back. Drawing goes to a recording device context whose calls are
 * compared point by point.
 */
#include "stress/symbols/stress_symbols.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/page/page_state.h"
#include "platform/gdi/recording_dc.h"

namespace vh::stress {
namespace {

class StressSymbols : public ::testing::Test {
  protected:
    void TearDown() override { vh::framework::g_zoom = savedZoom_; }

  private:
    // Read when the fixture is built, which happens anew for each test and before its body changes
    // the zoom.
    float savedZoom_ = vh::framework::g_zoom;
};

TEST_F(StressSymbols, SymbolLengthsFollowTheZoomUpToTheirLimit) {
    struct Case {
        float zoom;
        int head, symbol, unit;
    };
    // The head is cut to a whole number before it is doubled: at 1.99, 39.8 becomes 39 and the
    // symbol 78, not 79. The unit stays within 5 and 15.
    const Case cases[] = {{1.0f, 20, 40, 7},  {0.5f, 10, 20, 5},  {1.99f, 39, 78, 13},
                          {2.0f, 40, 80, 14}, {3.0f, 40, 80, 15}, {0.1f, 2, 4, 5}};
    for (const Case& c : cases) {
        vh::framework::g_zoom = c.zoom;
        EXPECT_EQ(StressSymbolUnit(), c.unit) << c.zoom;
        EXPECT_EQ(StressArrowHeadLength(), c.head) << c.zoom;
        EXPECT_EQ(GetBoundarySymbolSize(), c.symbol) << c.zoom;
    }
}

TEST_F(StressSymbols, LineAnglesAreCountedFromPlusXIntoAFullCircle) {
    struct Case {
        vh::Point to;
        double offset, angle;
    };
    // The offset is in degrees and is added before wrapping: 45 + 400 = 445 gives 85.
    const Case cases[] =
        {
            {{10, 0}, 0, 0},    {{0, 10}, 0, 90},    {{0, -10}, 0, 270},
            {{-10, 0}, 0, 180}, {{10, -10}, 0, 315}, {{10, 0}, -90, 270},
            {{0, 10}, -90, 0},  {{10, 10}, 400, 85}, {{0, 0}, 0, 270},  // no line at all counts as downward
        };
    for (const Case& c : cases)
        EXPECT_NEAR(GetLineAngle({0, 0}, c.to, c.offset), c.angle, 1e-9)
            << c.to.x << "," << c.to.y << " " << c.offset;
}

TEST_F(StressSymbols, ArrowHeadHasItsTipAtTheEndAndABarOnlyWhenAsked) {
    vh::framework::g_zoom = 1.0f;
    struct Case {
        vh::Point from, to;
        std::vector<vh::Point> head;
    };
    // Barbs 20 long at 20 degrees either side of the line turned back.
    const Case cases[] = {
        {{0, 0}, {100, 0}, {{100, 0}, {82, 6}, {82, -6}}},
        {{0, 0}, {0, 100}, {{0, 100}, {-6, 82}, {6, 82}}},
        {{0, 100}, {0, 0}, {{0, 0}, {6, 18}, {-6, 18}}},
    };
    // Barb offsets lose their fractions before they are applied: 18.79 and 6.84 become 18 and 6,
    // so a tip at 100 has its barbs at 82.
    for (const Case& c : cases) {
        vh::RecordingDc dc;
        DrawStressArrowHead(dc, c.from, c.to, false);
        ASSERT_EQ(dc.Calls().size(), 1u);
        EXPECT_EQ(dc.Calls()[0].op, vh::DrawOp::Polygon);
        EXPECT_EQ(dc.Calls()[0].points, c.head);
    }
    vh::RecordingDc dc;
    DrawStressArrowHead(dc, {0, 0}, {100, 0}, true);
    ASSERT_EQ(dc.Calls().size(), 2u);
    EXPECT_EQ(dc.Calls()[1].op, vh::DrawOp::Line);
    EXPECT_EQ(dc.Calls()[1].points, (std::vector<vh::Point>{{82, 12}, {82, -12}}))
        << "the bar reaches half the barbs' distance beyond each";
}

TEST_F(StressSymbols, TheSideOfAnElementOnAnEdgeIsFoundInEitherOrder) {
    struct Case {
        std::int32_t corners[4];
        std::int32_t node1, node2;
        int found, side, next;
    };
    // Side i runs from corner i to the next, wrapping to 0; a fourth corner of 0 marks a triangle,
    // whose side 2 closes it.
    const Case cases[] = {
        {{1, 2, 3, 4}, 1, 2, 1, 0, 1},   {{1, 2, 3, 4}, 3, 2, 1, 1, 2},
        {{1, 2, 3, 4}, 4, 1, 1, 3, 0},   {{1, 2, 3, 4}, 1, 4, 1, 3, 0},
        {{1, 2, 3, 0}, 3, 1, 1, 2, 0},   {{1, 2, 3, 4}, 1, 3, 0, -1, -1},  // a diagonal is no side
        {{1, 2, 3, 0}, 4, 1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Reset for each row, so one that finds nothing cannot show the previous row's side.
        int side = -1, next = -1;
        EXPECT_EQ(FindElementSideOfEdge(c.node1, c.node2, c.corners, side, next), c.found)
            << c.node1 << "-" << c.node2;
        EXPECT_EQ(side, c.side) << c.node1 << "-" << c.node2;
        EXPECT_EQ(next, c.next) << c.node1 << "-" << c.node2;
    }
}

}  // namespace
}  // namespace vh::stress
