// The rows of the KeyIn lists: painted from the working copy at the columns of the base unit, kept in the
// order of their numbers, and their heads standing over their own columns.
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
    vh::definecore::PaintElementRow(item, 2, copy, ElementListColumns(10));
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
    vh::definecore::PaintElementRow(item, 3, copy, ElementListColumns(10));
    EXPECT_TRUE(empty.Calls().empty());
    vh::SetActiveStringTable(nullptr);
}

TEST(KeyInRows, AHeadWiderThanItsColumnMovesTheColumnsAfterItAlong) {
    struct Case {
        std::vector<int> heads;
        std::vector<int> fitted;
    };
    const Case cases[] = {
        {{40, 10, 10, 10}, {0, 46, 76, 106}},  // the first head: every later column moves by as much
        {{20, 30, 10, 10}, {0, 30, 66, 96}},   // a middle head: the columns before it stay
        {{24, 24, 24, 99}, {0, 30, 60, 90}},   // heads that fit, and the last, which has no column after it
        {{40}, {0, 46, 76, 106}},              // fewer heads than columns
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnsFittedToHeads({0, 30, 60, 90}, c.heads, 6), c.fitted) << c.heads.front();
}

// The dialog's heads at the dialog's own base unit (before a row is painted, or with no rows): with the
// columns of the cells alone "Elem." is wider than its column, and every head after it drifts to the next
// eight characters; fitted, each head ends before the tab stop of the next column.
TEST(KeyInRows, EveryElementHeadEndsBeforeTheNextColumnsStop) {
    const char* shared =
        "Elem.\tN1\tN2\tN3\tN4\tN5\tN6\tN7\tN8\tMat.\tOrder\tThickness\tX-Infinity\tY-Infinity";
    const char* stress =
        "Elem.\tN1\tN2\tN3\tN4\tN5\tN6\tN7\tN8\tMat.\tOrder\tThickness\tTime\tX-Infinity\tY-Infinity";
    const int unit = DialogBaseUnit();
    for (const auto& [text, withValue] : {std::pair{shared, false}, std::pair{stress, true}}) {
        vh::Control heads(vh::WindowKind::Static, 244, 0);
        heads.SetText(text);
        const std::vector<int> widths = ColumnHeadWidths(&heads);
        const std::vector<int> cells = ElementListColumns(unit, withValue);
        ASSERT_EQ(widths.size(), cells.size()) << text;
        EXPECT_GT(widths[0], cells[1]) << "the fault the fitting is for";
        SetColumnHeadStops(&heads, ColumnsFittedToHeads(cells, widths, 6));
        const std::vector<int>& stops = heads.TabStops();
        ASSERT_EQ(stops.size(), cells.size() - 1);
        int start = 0;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const int next = stops[i] * unit / 4;
            EXPECT_GT(next, start + widths[i]) << text << " head " << i;
            // A column is never narrower than its cells need.
            EXPECT_GE(next - start, (cells[i + 1] - cells[i]) - unit) << text << " head " << i;
            start = next;
        }
    }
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
