/*
 * Checks the order in which pictures and the problem are drawn, where a picture lands on the page
 * and when it is left out. g_pictures is one ordered list in which the marker stands for the
 * problem: what precedes it is drawn first and ends up behind, what follows it is drawn last and
 * ends up in front. The tests set the list, draw onto a recording and compare call positions or
 * coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/page/output_kind.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/seepage/define/draw/drawing_test_support.h"

using namespace vh::definecore;

namespace {

class PictureLayers : public SeepageDrawingTest {
  protected:
    void SetUp() override {
        SeepageDrawingTest::SetUp();
        Load("draw_every_kind.wnd");
    }
    void TearDown() override {
        // The list and the metafile flag are global, so they are reset here, where a test that
        // stopped at a failed assertion also passes.
        g_pictures.clear();
        vh::framework::g_recordingMetafile = 0;
        SeepageDrawingTest::TearDown();
    }
    // Positions in the recording of the pictures (told apart by their width) and of the problem's calls.
    std::vector<std::size_t> ImagesOfWidth(int width) const {
        // The positions hold only until the next drawing, which replaces the recording.
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < dc->Calls().size(); ++i)
            if (dc->Calls()[i].op == vh::DrawOp::Image && dc->Calls()[i].image.width == width)
                at.push_back(i);
        return at;
    }
    std::vector<std::size_t> ProblemCalls() const {
        std::vector<std::size_t> at;
        // Whatever is not an image counts as the problem's, so a metafile picture, which is
        // recorded as lines, would be counted here too.
        for (std::size_t i = 0; i < dc->Calls().size(); ++i)
            if (dc->Calls()[i].op != vh::DrawOp::Image) at.push_back(i);
        return at;
    }
};

TEST_F(PictureLayers, PicturesBehindTheMarkerComeFirstAndPicturesAfterItLast) {
    g_pictures = {PlacedBitmapPicture(3, 2, 0, 0, 5, 5), DrawingMarker(),
                  PlacedBitmapPicture(5, 2, 1, 1, 4, 4)};
    Draw(1.0f);
    const std::vector<std::size_t> problem = ProblemCalls();
    ASSERT_FALSE(problem.empty());
    ASSERT_EQ(ImagesOfWidth(3).size(), 1u);
    ASSERT_EQ(ImagesOfWidth(5).size(), 1u);
    // Comparing with the first and last problem calls proves that neither picture falls in
    // between.
    EXPECT_LT(ImagesOfWidth(3)[0], problem.front());
    EXPECT_GT(ImagesOfWidth(5)[0], problem.back());

    // The marker moved to the front: both pictures lie behind the drawing, in their order.
    ASSERT_TRUE(MovePicturesTowardFront(1, 1));
    // Drawn again because the recording still shows the old order; the list is now width 3, width
    // 5, marker.
    Draw(1.0f);
    EXPECT_LT(ImagesOfWidth(3)[0], ImagesOfWidth(5)[0]);
    EXPECT_LT(ImagesOfWidth(5)[0], ProblemCalls().front());
}

TEST_F(PictureLayers, ABitmapFillsItsRectangleTopDownOnThePage) {
    g_pictures = {PlacedBitmapPicture(3, 2, 1, 2, 5, 4), DrawingMarker()};
    Draw(1.0f);
    ASSERT_EQ(ImagesOfWidth(3).size(), 1u);
    const vh::DrawCall& image = dc->Calls()[ImagesOfWidth(3)[0]];
    const vh::Point lower = vh::framework::WorldToPage(1, 2, 0);
    const vh::Point upper = vh::framework::WorldToPage(5, 4, 0);
    // World y grows upward, so the top comes from the upper corner and the bottom from the lower
    // one. The final 0 in the conversions matches the page-top form that Draw uses.
    EXPECT_EQ(image.rect, (vh::Rect{lower.x, upper.y, upper.x, lower.y}));
}

TEST_F(PictureLayers, UnplacedPicturesAndPicturesOutsideTheClipAreNotDrawn) {
    PictureObject unplaced = PlacedBitmapPicture(3, 2, 0, 0, 5, 5);
    unplaced.placed = 0;
    g_pictures = {unplaced, DrawingMarker(), PlacedBitmapPicture(5, 2, 1, 1, 4, 4)};
    const vh::Point inside = vh::framework::WorldToPage(2, 2, 0);
    // Draw passes an unlimited clip, so this test sets up its own recording, with the same map
    // mode, to pass a narrow one.
    dc = std::make_unique<vh::RecordingDc>();
    dc->SetMapMode(MM_LOMETRIC);
    // A clip far to the right of the picture in front.
    vh::seepage::DrawSeepageProblem(
        *dc, vh::Rect{inside.x + 5000, inside.y + 5000, inside.x + 6000, inside.y - 5000}, 0);
    EXPECT_TRUE(ImagesOfWidth(3).empty());
    EXPECT_TRUE(ImagesOfWidth(5).empty());
}

// A Windows metafile being recorded shows the Windows-metafile pictures as the view does.
TEST_F(PictureLayers, AWindowsMetafilePictureIsDrawnIntoARecordedWindowsMetafile) {
    PictureObject metafile;
    metafile.kind = kPictureMetafile;
    metafile.data = PlaceableMetafileFile(0, 0, 1000, 500, 1000);
    metafile.x1 = 0;
    metafile.y1 = 0;
    metafile.x2 = 4;
    metafile.y2 = 2;
    // Without this the picture would be skipped, as the unplaced bitmap is.
    metafile.placed = 1;
    g_pictures = {metafile, DrawingMarker()};
    vh::framework::g_recordingMetafile = 1;
    Draw(1.0f);
    ASSERT_FALSE(dc->Calls().empty());
    // Its one line, from the window's top-left to its bottom-right corner, comes before the problem.
    const vh::DrawCall& line = dc->Calls()[0];
    // The metafile is played rather than copied as an image, so its own line is the first call.
    EXPECT_EQ(line.op, vh::DrawOp::Line);
    const vh::Point lower = vh::framework::WorldToPage(0, 0, 0);
    const vh::Point upper = vh::framework::WorldToPage(4, 2, 0);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0], (vh::Point{lower.x, upper.y}));
    EXPECT_EQ(line.points[1], (vh::Point{upper.x, lower.y}));
}

}  // namespace
