/*
 * Drives the function editor's point list through its shared state, FunctionEditor(), where rows
 * are what the user sees and points are the curve fitted to them. A test places rows directly, and
 * ReadFunctionPointList then sorts and renumbers them and builds the points; on a log axis the
 * points hold log10 of the row values. Edits from the graph travel the other way, from points back
 * to rows. The last test leaves the editor aside and checks the conversion of rows to points and
 * the table of function records.
 */
#include "definecore/functions/function_point_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "definecore/functions/function_records.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

using namespace vh::definecore;
using vh::numerics::FunctionPoint;

namespace {

// Gives each test a small string table, an emptied editor and a message box handler that records
// the text instead of waiting for a user. The handler captures this, so TearDown must put the
// previous one back before the fixture is destroyed.
class PointListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&kTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages += text + "\n";
                return vh::DefaultMessageBoxAnswer(style);
            });
        ResetFunctionEditor(1, 1);
    }
    void TearDown() override {
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        ResetFunctionEditor(0, 0);
    }
    // Sets the rows and the axis kind only. The points stay as they were until
    // ReadFunctionPointList is called, so tests that look at points call it first.
    static void UseRows(std::vector<PointRow> rows, int yAxisKind = kLinearAxis) {
        FunctionEditor().yAxisKind = yAxisKind;
        FunctionEditor().rows = std::move(rows);
    }
    static std::string Rows() {
        std::string text;
        for (const PointRow& r : FunctionEditor().rows) text += PointRowText(r) + "\n";
        return text;
    }

    std::string messages;

  private:
    static constexpr vh::StringEntry kEntries[] = {
        {1258, "Functions cannot contain vertical lines."},
        {1869, "Not enough memory available."},
    };
    // The last value is the number of entries and must grow with kEntries.
    static constexpr vh::StringTable kTable = {"wendal1", kEntries, 2};
    vh::MessageBoxHandler previous_;
};

TEST_F(PointListTest, RowsAreSortedByXRenumberedAndFittedInWorkingUnits) {
    UseRows({{1, 5, 1e-3f}, {2, -10, 1e-7f}, {3, 0, 0}}, kLogAxis);
    EXPECT_EQ(ReadFunctionPointList(), 3);
    EXPECT_EQ(Rows(),
              "    1\t-1.0000e+001\t1.0000e-007\n"
              "    2\t0.0000e+000\t1.0000e+000\n"  // a conductivity of 0 is fitted as log10 = 0: it shows 1
              "    3\t5.0000e+000\t1.0000e-003\n");
    const auto& p = FunctionEditor().points;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[0].y, -7);
    EXPECT_FLOAT_EQ(p[1].y, 0);
    EXPECT_FLOAT_EQ(p[2].y, -3);
    EXPECT_NE(p[0].slope, 0);  // fitted
    EXPECT_EQ(messages, "");
}

// The two rows with x = 1 are not neighbours as entered; the clash must be found whatever the
// order of entry.
TEST_F(PointListTest, TwoRowsWithOneXAreAVerticalLine) {
    UseRows({{1, 1, 1}, {2, 2, 2}, {3, 1, 3}});
    EXPECT_EQ(ReadFunctionPointList(), -1);
    EXPECT_EQ(messages, "Functions cannot contain vertical lines.\n");
    EXPECT_TRUE(FunctionEditor().points.empty());
    EXPECT_EQ(FunctionEditor().rows.size(), 3u);  // left for the user to mend
}

// A value loaded with more digits than a row shows keeps them, however often the list is re-read or
// other points move, on either kind of y axis.
TEST_F(PointListTest, RowsNobodyEditedKeepTheirFullValues) {
    // Both values have more digits than the four decimals of a row's text: x1 would come back from
    // its text as 1.2346. On the log axis y1 also passes through log10, so the exact comparisons
    // below hold only if untouched rows keep their own values.
    const float x1 = 1.23456789f, y1 = 2.34567891e-5f;
    for (int axis : {kLinearAxis, kLogAxis}) {
        SCOPED_TRACE(axis);
        UseRows({{1, 0, 1.0f}, {2, x1, y1}, {3, 5, 3.0f}}, axis);
        ASSERT_EQ(ReadFunctionPointList(), 3);
        ASSERT_EQ(ReadFunctionPointList(), 3);
        // The graph moved the last point past the others.
        std::vector<FunctionPoint> moved = FunctionEditor().points;
        // The point at x = 5 goes in front of the others, so the untouched rows shift down by one
        // and x1 is found in rows[2]. Adding 0.5 to y is an addition on the linear axis, 3 + 0.5 =
        // 3.5, but a factor of 10^0.5 on the log axis, where 3 becomes about 9.49.
        moved[2].x = -1;
        moved[2].y += 0.5f;
        std::vector<FunctionPoint> sorted = {moved[2], moved[0], moved[1]};
        ASSERT_TRUE(ReplaceFunctionPoints(sorted, {0}));
        const auto& rows = FunctionEditor().rows;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2].x, x1);
        EXPECT_EQ(rows[2].y, y1);
        EXPECT_EQ(rows[1].y, 1.0f);
        EXPECT_EQ(rows[0].number, 1);
        EXPECT_FLOAT_EQ(rows[0].y, axis == kLogAxis ? 3 * std::pow(10.0f, 0.5f) : 3.5f);
        EXPECT_EQ(FunctionEditor().selection, std::vector<int>{0});
    }
}

TEST_F(PointListTest, CopyReplacesTheRowOfItsNumberOrAddsOneAndRefusesAVerticalLine) {
    UseRows({{1, 0, 1}, {2, 1, 2}});
    ASSERT_EQ(ReadFunctionPointList(), 2);
    EXPECT_EQ(PutFunctionPointRow(1, 3, 4), 1);  // row 1 moves behind row 2 and the rows renumber
    EXPECT_EQ(Rows(),
              "    1\t1.0000e+000\t2.0000e+000\n"
              "    2\t3.0000e+000\t4.0000e+000\n");
    // No row is numbered 7, so the point is added, and sorting by x puts it between the rows at 1
    // and 3.
    EXPECT_EQ(PutFunctionPointRow(7, 2, 5), 1);
    EXPECT_EQ(FunctionEditor().points.size(), 3u);
    EXPECT_EQ(PutFunctionPointRow(1, 3, 9), 0);  // row 2 has x = 3
    EXPECT_EQ(PutFunctionPointRow(2, 2, 9), 1);  // its own x
    EXPECT_EQ(messages, "Functions cannot contain vertical lines.\n");
    EXPECT_EQ(Rows(),
              "    1\t1.0000e+000\t2.0000e+000\n"
              "    2\t2.0000e+000\t9.0000e+000\n"
              "    3\t3.0000e+000\t4.0000e+000\n");
}

TEST_F(PointListTest, DeletingDownToOnePointLeavesTheRowAsItStands) {
    UseRows({{1, 0, 1}, {2, 1, 2}, {3, 2, 3}});
    ASSERT_EQ(ReadFunctionPointList(), 3);
    // The arguments are positions counted from 0, not row numbers, so the middle row remains. It
    // keeps its number 2, which is why the next call, for number 1, adds a row instead of
    // replacing this one; with two rows the list is read and renumbered again.
    DeleteFunctionPointRows({0, 2});
    EXPECT_EQ(Rows(), "    2\t1.0000e+000\t2.0000e+000\n");
    EXPECT_EQ(PutFunctionPointRow(1, 5, 0), 1);
    EXPECT_EQ(Rows(),
              "    1\t1.0000e+000\t2.0000e+000\n"
              "    2\t5.0000e+000\t0.0000e+000\n");
}

// Between -2 and 2 the line from 1 to 3 passes through 2 at x = 0. When all points lie on one side
// of zero, the value of the nearest point is taken, with no extrapolation. A single row gives no
// curve and so no value.
TEST_F(PointListTest, TheValueAtZeroIsTheCurveThereOrTheNearerEndValue) {
    struct Case {
        std::vector<PointRow> rows;
        float value;
    } cases[] = {
        {{{1, -2, 1}, {2, 2, 3}}, 2},
        {{{1, 1, 4}, {2, 2, 6}}, 4},
        {{{1, -3, 4}, {2, -1, 6}}, 6},
    };
    for (const Case& c : cases) {
        UseRows(c.rows);
        ASSERT_EQ(ReadFunctionPointList(), 2);
        float value = 0;
        ASSERT_TRUE(FunctionValueAtZero(value));
        EXPECT_FLOAT_EQ(value, c.value);
    }
    UseRows({{1, 0, 1}});
    ReadFunctionPointList();
    float value = 0;
    EXPECT_FALSE(FunctionValueAtZero(value));
}

TEST(FunctionRecords, PointsMustRiseAndATableGrowsToTheNumber) {
    std::vector<FunctionPoint> points = {{9, 9, 9}};
    EXPECT_FALSE(PointsOfRows({{1, 0, 1}, {2, 0, 2}}, points));
    EXPECT_EQ(points.size(), 1u);  // unchanged
    ASSERT_TRUE(PointsOfRows({{1, 0, 1}, {2, 1, 2}}, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_EQ(points[1].slope, 0);

    ProblemTable<FunctionRecord> table(kMaxByteCountedSlots);
    FunctionRecord f;
    f.number = 4;
    f.points = points;
    // Storing number 4 in an empty table makes four slots, of which 1 to 3 stay unused. Deleting
    // it cuts the table back past those free slots, so the count drops to 0 and not to 3.
    EXPECT_EQ(PutFunctionRecord(table, f), 1);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_FALSE(table.InUse(2));
    DeleteFunctionRecord(table, 4);
    EXPECT_EQ(table.Count(), 0);
}

}  // namespace
