#include "framework/pictures/picture_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/pictures/picture_test_files.h"

using namespace vh::framework;

namespace {

PictureObject Picture(const char* name, float x1, float y1, float x2, float y2) {
    PictureObject p = PlacedBitmapPicture(2, 2, x1, y1, x2, y2);
    p.fileName = name;
    return p;
}

std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const PictureObject& p : g_pictures) names.push_back(p.IsMarker() ? "drawing" : p.fileName);
    return names;
}

class PictureListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_pictures = {Picture("back", 0, 0, 10, 10), DrawingMarker(), Picture("middle", 5, 5, 15, 15),
                      Picture("front", 20, 10, 12, 0)};
    }
    void TearDown() override { g_pictures.clear(); }
};

TEST_F(PictureListTest, ThePickFindsTheFrontMostPictureWithEdgesIncludedAndNeverTheMarker) {
    g_pictures.push_back(Picture("flat", 0, 3, 30, 3));
    struct Case {
        double x, y;
        int index;
    };
    const Case cases[] = {
        {7, 7, 2},    // back and middle overlap: the one in front
        {1, 1, 0},    // only the back one
        {15, 15, 2},  // corner of the middle one
        {16, 5, 3},   // inside a rectangle stored with its corners swapped
        {20, 0, 3},   // its edge
        {30, 3, -1},  // a rectangle of no height holds nothing, and nothing else lies there
        {-1, 5, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindPictureAt(c.x, c.y), c.index) << c.x << ", " << c.y;
}

TEST_F(PictureListTest, ListRowsRunFromFrontToBack) {
    EXPECT_EQ(PictureIndexOfRow(0), 3);
    EXPECT_EQ(PictureIndexOfRow(3), 0);
    EXPECT_EQ(RowOfPictureIndex(1), 2);
    EXPECT_EQ(PictureIndexOfRow(4), -1);
    EXPECT_EQ(PictureIndexOfRow(-1), -1);
}

TEST_F(PictureListTest, ANewPictureGoesBehindEverything) {
    ASSERT_EQ(LinkPictureAtBack(Picture("new", 0, 0, 1, 1)), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"new", "back", "drawing", "middle", "front"}));
}

TEST_F(PictureListTest, ABlockMovesOnePlaceAndStopsAtEitherEnd) {
    // The marker and the middle picture one place toward the front.
    EXPECT_TRUE(MovePicturesTowardFront(1, 2));
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "front", "drawing", "middle"}));
    EXPECT_FALSE(MovePicturesTowardFront(2, 3));  // already in front
    EXPECT_FALSE(MovePicturesTowardBack(0, 1));
    EXPECT_TRUE(MovePicturesTowardBack(2, 3));
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "drawing", "middle", "front"}));
    EXPECT_FALSE(MovePicturesTowardBack(0, 0));  // already at the back
    EXPECT_FALSE(MovePicturesTowardFront(2, 9));
    EXPECT_FALSE(MovePicturesTowardBack(3, 2));
    EXPECT_EQ(Order(), (std::vector<std::string>{"back", "drawing", "middle", "front"}));
}

}  // namespace
