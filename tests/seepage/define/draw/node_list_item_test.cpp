/*
 * Checks where the node list's columns start and what drawing one row leaves on a recording
 * context. The rows are drawn with the same base unit of 7 as the column test, so the offsets
 * checked there are the ones expected in each row's text positions.
 */
#include "seepage/define/draw/node_list_item.h"

#include <gtest/gtest.h>

#include "platform/gdi/recording_dc.h"

using namespace vh::seepage;
using namespace vh::definecore;

namespace {

std::vector<NodeRecord> WorkingCopy() {
    // Node n sits at index n - 1; the middle record keeps its defaults, as no test draws it.
    std::vector<NodeRecord> nodes(3);
    nodes[0] = NodeRecord{1, 1.5f, -2.0f, 0.0f};
    nodes[2] = NodeRecord{3, 1234.5f, 0.001f, 7.0f};
    return nodes;
}

TEST(NodeListItem, ColumnsFollowTheDialogBaseUnit) {
    const vh::seepage::NodeListColumns c = vh::seepage::NodeListColumnsFor(7);
    EXPECT_EQ(c.number, 0);
    EXPECT_EQ(c.x, 31);  // 5 * 25 / 4, the remainder dropped
    // From x on, the columns are 75 apart: 31, 106, 181.
    EXPECT_EQ(c.y, 106);
    EXPECT_EQ(c.z, 181);
}

TEST(NodeListItem, ARowShowsTheNodeOfItsNumberInTheRowColours) {
    const std::vector<NodeRecord> nodes = WorkingCopy();
    struct Case {
        int number;
        bool selected;
        const char* texts[4];
        vh::ColorRef back;
        vh::ColorRef text;
    };
    const Case cases[] = {
        {1, false, {"    1", "1.5000e+000", "-2.0000e+000", "0.0000e+000"}, vh::Rgb(255, 255, 255), 0},
        {3,
         true,
         {"    3", "1.2345e+003", "1.0000e-003", "7.0000e+000"},
         vh::Rgb(0, 0, 128),
         vh::Rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        vh::RecordingDc dc;
        vh::DrawItemInfo item;
        item.dc = &dc;
        item.selected = c.selected;
        item.rect = vh::Rect{4, 20, 300, 36};
        vh::seepage::DrawNodeListItem(item, c.number, nodes, 7);
        // One background fill and four texts. This must stop the test when it fails, because the
        // calls are indexed below, the texts from 1 on.
        ASSERT_EQ(dc.Calls().size(), 5u) << c.number;
        EXPECT_EQ(dc.Calls()[0].op, vh::DrawOp::FillRect);
        EXPECT_EQ(dc.Calls()[0].brush.color, c.back);
        const int columns[4] = {0, 31, 106, 181};
        for (int i = 0; i < 4; ++i) {
            const vh::DrawCall& text = dc.Calls()[static_cast<std::size_t>(i) + 1];
            EXPECT_EQ(text.text, c.texts[i]);
            // Offsets count from the row's left edge, so x starts at 4 + 31 = 35, and the texts
            // sit at the row's top, 20.
            EXPECT_EQ(text.points[0], (vh::Point{4 + columns[i], 20}));
            EXPECT_EQ(text.state.textColor, c.text);
        }
    }
}

TEST(NodeListItem, NumbersOutsideTheCopyDrawNothing) {
    const std::vector<NodeRecord> nodes = WorkingCopy();
    // The copy holds three nodes, so 4 is the first number past its end, while 0 and -1 lie before
    // its start. Such a row does not even get its background filled.
    for (int number : {0, -1, 4}) {
        vh::RecordingDc dc;
        vh::DrawItemInfo item;
        item.dc = &dc;
        vh::seepage::DrawNodeListItem(item, number, nodes, 7);
        EXPECT_TRUE(dc.Calls().empty()) << number;
    }
}

}  // namespace
