/*
 * Checks the box used for zooming to the objects, mostly by showing one kind of object at a time.
 * The fixture loads a problem, installs the seepage collector and hides everything, so each test
 * turns on the flags it needs before it calls GetObjectsExtents. A result of 0 means that there is
 * no box; otherwise the array holds smallest x, smallest y, largest x and largest y.
 */
#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/pictures/picture_list.h"
#include "seepage/define/draw/seepage_extents.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

class ObjectsExtents : public SeepageDrawingTest {
  protected:
    void SetUp() override {
        SeepageDrawingTest::SetUp();
        Load("draw_every_kind.wnd");
        SetObjectsExtentsCollector(vh::seepage::CollectSeepageObjectsExtents);
        UpdatePageMapping();
        // Flags count from 1. The two number steps are intervals, not switches, and keep their
        // values.
        for (int flag = 1; flag <= kViewFlagCount; ++flag)
            if (flag != kViewNodeNumberStep && flag != kViewElementNumberStep) g_viewFlags[flag] = 0;
    }
    void TearDown() override {
        SetObjectsExtentsCollector(nullptr);
        SeepageDrawingTest::TearDown();
    }
    // A logical unit is 0.1 mm, so 20 units are 2 mm on paper and 400 mm at 1:200.
    static constexpr float kMargin = 0.4f;  // 20 logical units at zoom 1 and 1:200, in metres
};

TEST_F(ObjectsExtents, NothingShownIsNothingToZoomTo) {
    float box[4];
    EXPECT_EQ(GetObjectsExtents(box), 0);
}

TEST_F(ObjectsExtents, EachShownKindWidensTheBox) {
    struct Case {
        int flag;
        float box[4];
    };
    const Case cases[] = {
        // only boundary conditions: the nodes that carry one (18 at x = 14 has none)
        {kViewBoundaryConditions, {0, 0, 12, 8}},
        {kViewNodes, {0, 0, 14, 8}},
        {kViewFluxSections, {6, -1, 6, 6}},
        {kViewWaterTable, {0, 2, 12, 3}},
        // the pole at (6, 2) with 30 logical units (0.6 m) around it
        {kViewInfiniteElements, {0, 0, 12, 8}},
    };
    // Each flag is cleared again at the end of its round, or its kind would widen the next case's
    // box. The margin moves the lower edges down and the upper ones up: the flux sections' 6, -1,
    // 6, 6 becomes 5.6, -1.4, 6.4, 6.4.
    for (const Case& c : cases) {
        g_viewFlags[c.flag] = 1;
        float box[4];
        ASSERT_EQ(GetObjectsExtents(box), 1) << c.flag;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i] + (i < 2 ? -kMargin : kMargin), 1e-3) << c.flag << " " << i;
        g_viewFlags[c.flag] = 0;
    }
}

TEST_F(ObjectsExtents, PicturesCountByTheirCornersButTheMarkerDoesNot) {
    vh::definecore::PictureObject picture;
    picture.kind = vh::definecore::kPictureBitmap;
    picture.x1 = -20, picture.y1 = 30, picture.x2 = -10, picture.y2 = 35;
    vh::definecore::g_pictures = {vh::definecore::DrawingMarker(), picture};
    g_viewFlags[kViewPictures] = 1;
    float box[4];
    ASSERT_EQ(GetObjectsExtents(box), 1);
    EXPECT_NEAR(box[0], -20 - kMargin, 1e-3);
    EXPECT_NEAR(box[1], 30 - kMargin, 1e-3);
    EXPECT_NEAR(box[2], -10 + kMargin, 1e-3);
    EXPECT_NEAR(box[3], 35 + kMargin, 1e-3);
    vh::definecore::g_pictures.clear();
}

TEST_F(ObjectsExtents, NodeNumbersReachBeyondTheirNodes) {
    g_viewFlags[kViewNodes] = 1;
    float plain[4];
    ASSERT_EQ(GetObjectsExtents(plain), 1);
    g_viewFlags[kViewNodeNumbers] = 1;
    float numbered[4];
    ASSERT_EQ(GetObjectsExtents(numbered), 1);
    // The numbers extend the box to the right and upward only, so the left and bottom edges must
    // stay equal.
    EXPECT_FLOAT_EQ(numbered[0], plain[0]);
    EXPECT_FLOAT_EQ(numbered[1], plain[1]);
    EXPECT_GT(numbered[2], plain[2]);
    EXPECT_GT(numbered[3], plain[3]);
}

}  // namespace
