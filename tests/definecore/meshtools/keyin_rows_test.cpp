// The rows of the KeyIn lists: painted from the working copy at the columns of the base unit, and kept in
// the order of their numbers.
#include <gtest/gtest.h>

#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/keyin_list.h"
#include "definecore/meshtools/node_list_row.h"
#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"

using namespace vh::definecore;

namespace {

const vh::StringEntry kStrings[] = {{420, "(none)"}, {421, "Positive"}, {422, "Negative"}};
const vh::StringTable kTable{"rows test", kStrings, 3};

TEST(KeyInRows, AnElementRowShowsEveryFieldAtItsColumn) {
    vh::SetActiveStringTable(&kTable);
    std::vector<ElementRecord> copy(2);
    ElementRecord& e = copy[1];
    e.number = 2;
    const int nodes[8] = {4, 8, 7, 0, 12, 0, 13, 0};
    std::copy(nodes, nodes + 8, e.nodes);
    e.material = 3;
    e.integrationOrder = 3;
    e.thickness = 0.25f;
    e.xInfinity = 1;
    e.yInfinity = -1;
    vh::RecordingDc dc;
    vh::DrawItemInfo item;
    item.dc = &dc;
    item.rect = vh::Rect{2, 40, 900, 56};
    vh::definecore::PaintElementRow(item, 2, copy, 10);
    std::vector<std::string> texts;
    std::vector<int> xs;
    for (const vh::DrawCall& call : dc.Calls()) {
        if (call.op != vh::DrawOp::Text) continue;
        texts.push_back(call.text);
        xs.push_back(call.points[0].x - 2);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"    2", "4", "8", "7", "0", "12", "0", "13", "0", "3", "3",
                                               "2.5000e-001", "Positive", "Negative"}));
    // k x 24 x (u - 2) / 4 for the number, the nodes and the material; then 248, 275, 325 and 370.
    EXPECT_EQ(xs, (std::vector<int>{0, 48, 96, 144, 192, 240, 288, 336, 384, 432, 496, 550, 650, 740}));
    // Nothing for a number the copy does not hold.
    vh::RecordingDc empty;
    item.dc = &empty;
    vh::definecore::PaintElementRow(item, 3, copy, 10);
    EXPECT_TRUE(empty.Calls().empty());
    vh::SetActiveStringTable(nullptr);
}

TEST(KeyInRows, RowsStayInTheOrderOfTheirNumbers) {
    vh::Control list(vh::WindowKind::ListBox, 240, vh::kStyleMulti | vh::kStyleOwnerDraw);
    for (int number : {7, 2, 11, 5}) vh::definecore::InsertNumberRow(list, number);
    std::vector<int> numbers;
    for (int row = 0; row < list.Count(); ++row) numbers.push_back(static_cast<int>(list.ItemData(row)));
    EXPECT_EQ(numbers, (std::vector<int>{2, 5, 7, 11}));
    EXPECT_EQ(list.RowText(0), "    2");
    EXPECT_EQ(vh::definecore::FindNumberRow(list, 7), 2);
    EXPECT_EQ(vh::definecore::FindNumberRow(list, 6), -1);
}

// A node row of a product whose nodes have no third coordinate ends with y: nothing is drawn where the
// z column would stand.
TEST(KeyInRows, ANodeRowWithoutZEndsWithY) {
    std::vector<NodeRecord> copy(1);
    copy[0] = NodeRecord{1, 1.5f, -2.0f, 9.0f};
    vh::RecordingDc dc;
    vh::DrawItemInfo item;
    item.dc = &dc;
    item.rect = vh::Rect{4, 20, 300, 36};
    DrawNodeListRow(item, 1, copy, 7, false);
    ASSERT_EQ(dc.Calls().size(), 4u);
    const char* texts[3] = {"    1", "1.5000e+000", "-2.0000e+000"};
    const int columns[3] = {0, 31, 106};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dc.Calls()[static_cast<std::size_t>(i) + 1].text, texts[i]);
        EXPECT_EQ(dc.Calls()[static_cast<std::size_t>(i) + 1].points[0], (vh::Point{4 + columns[i], 20}));
    }
}

}  // namespace
