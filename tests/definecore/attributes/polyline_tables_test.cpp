/*
 * Exercises the flux section table through its two ways in, clicks that add one point at a time
 * and vertex lists stored whole, and checks the slots, counts and messages that result. The tests
 * share global state: the tool's current number picks the slot that clicks go to, and the fixture
 * resets the tool before each test. Slots are numbered from 1, the table grows to the number
 * stored, and it is cut back when its last slots fall free.
 */
#include "definecore/attributes/polyline_tables.h"

#include <gtest/gtest.h>

#include "attributes_test_mesh.h"
#include "definecore/meshattributes/flux_sections.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "testsupport/failing_allocation.h"
#include "testsupport/recorded_messages.h"

using namespace vh::definecore;

namespace {

class PolylineTablesTest : public AttributesTest {
  protected:
    void SetUp() override {
        AttributesTest::SetUp();
        ResetFluxSectionTool();
    }
};

// Lays the segments end to end as x1, y1, x2, y2, so a whole section compares with one list; a
// point shared by two segments appears twice.
std::vector<float> Flat(const std::vector<LineSegment>& segments) {
    std::vector<float> values;
    for (const LineSegment& s : segments) values.insert(values.end(), {s.x1, s.y1, s.x2, s.y2});
    return values;
}

TEST_F(PolylineTablesTest, DrawnSectionGrowsTheTableToItsNumberAndContinuesFromItsEnd) {
    g_fluxSectionTool.currentNumber = 3;
    vh::Point page;
    ASSERT_EQ(AddFluxSectionPoint(0, 0, &page), 1);
    EXPECT_EQ(g_fluxSections.Count(), 0) << "the first point only starts the section";
    ASSERT_EQ(AddFluxSectionPoint(2, 1, &page), 1);
    ASSERT_EQ(AddFluxSectionPoint(2, 1, &page), 1);  // a second click on the same point
    ASSERT_EQ(g_fluxSections.Count(), 3);
    EXPECT_FALSE(g_fluxSections.InUse(1));
    EXPECT_FALSE(g_fluxSections.InUse(2));
    // Three clicks give two segments: the repeated click is kept as one of no length, from (2, 1)
    // to (2, 1).
    EXPECT_EQ(Flat(g_fluxSections.Slot(3).segments), (std::vector<float>{0, 0, 2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(g_modified, 1);

    ResetFluxSectionTool();
    g_fluxSectionTool.currentNumber = 3;
    ASSERT_TRUE(ContinueFluxSection(3));
    ASSERT_EQ(AddFluxSectionPoint(5, 5, &page), 1);
    // Continuing takes the section's end as the pending point, so one click brings the count from
    // 2 to 3.
    EXPECT_EQ(g_fluxSections.Slot(3).SegmentCount(), 3) << "the first click after continuing adds a segment";
    EXPECT_EQ(g_fluxSections.Slot(3).segments.back().x1, 2);
    // Slot 2 lies within the table but is free, so it has no end to continue from.
    EXPECT_FALSE(ContinueFluxSection(2));
}

TEST_F(PolylineTablesTest, NumbersThatWouldGrowATableBeyondTenMillionSlotsAreRefused) {
    RecordedMessages messages;
    EXPECT_TRUE(IsStorablePolylineNumber(kMaxGrowableSlots));
    EXPECT_FALSE(IsStorablePolylineNumber(kMaxGrowableSlots + 1LL));
    EXPECT_FALSE(IsStorablePolylineNumber(0));
    g_fluxSectionTool.currentNumber = kMaxGrowableSlots + 1;
    // The first click passes even with a number too high, because it touches no slot; the number
    // is refused once a segment is to be stored.
    ASSERT_EQ(AddFluxSectionPoint(0, 0, nullptr), 1);
    EXPECT_EQ(AddFluxSectionPoint(1, 1, nullptr), 0);
    EXPECT_EQ(StoreFluxSectionVertices(kMaxGrowableSlots + 1, {{0, 0}, {1, 1}}), 0);
    EXPECT_EQ(g_fluxSections.Count(), 0);
    EXPECT_EQ(messages.texts.size(), 2u);
}

// Memory running out for a new section's first segment leaves no free slots behind that the data file
// would write as sections.
TEST_F(PolylineTablesTest, AFailedFirstSegmentLeavesTheTableAsItWas) {
    RecordedMessages messages;
    g_fluxSectionTool.currentNumber = 4;
    ASSERT_EQ(AddFluxSectionPoint(0, 0, nullptr), 1);
    FailAllocationAfter(1);  // the table grows, the segment does not
    EXPECT_EQ(AddFluxSectionPoint(1, 1, nullptr), 0);
    EXPECT_EQ(g_fluxSections.Count(), 0);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Not enough memory available."}));
}

TEST_F(PolylineTablesTest, KeyedVerticesAreStoredAsSegmentsAndAnEmptyListDeletes) {
    ASSERT_EQ(StoreFluxSectionVertices(2, {{0, 0}, {1, 2}, {3, 2}}), 1);
    EXPECT_EQ(Flat(g_fluxSections.Slot(2).segments), (std::vector<float>{0, 0, 1, 2, 1, 2, 3, 2}));
    const std::vector<Vertex> listed = FluxSectionVertices(2);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].x, 3);

    ASSERT_EQ(StoreFluxSectionVertices(4, {{5, 5}}), 1);
    EXPECT_TRUE(g_fluxSections.InUse(4)) << "one vertex: in use without segments";
    EXPECT_EQ(g_fluxSections.Slot(4).SegmentCount(), 0);
    ASSERT_EQ(StoreFluxSectionVertices(4, {}), 1);
    // Slot 3 was free already, so freeing slot 4 drops the count from 4 to 2, the last slot in
    // use.
    EXPECT_EQ(g_fluxSections.Count(), 2) << "trailing free slots are cut off";
    ASSERT_EQ(StoreFluxSectionVertices(9, {}), 1);
    EXPECT_EQ(g_fluxSections.Count(), 2) << "deleting a section that does not exist changes nothing";
}

TEST_F(PolylineTablesTest, BoundsOfAFlatSectionAreFiftyPageUnitsHigh) {
    StoreFluxSectionVertices(1, {{0, 2}, {6, 2}});
    vh::Rect page;
    ASSERT_TRUE(GetFluxSectionBounds(1, kBoundsPage, &page, nullptr));
    // Both ends lie at y = 2, so the height comes from the minimum alone; dropping the sign leaves
    // open which way page y runs.
    EXPECT_EQ(std::abs(page.top - page.bottom), 50);
    EXPECT_FALSE(GetFluxSectionBounds(2, kBoundsPage, &page, nullptr));
}

}  // namespace
