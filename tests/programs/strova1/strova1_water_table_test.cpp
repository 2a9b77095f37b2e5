// The initial water table in Strova DEFINE, played as a user plays it: drawn with the mouse after its
// head is typed, keyed in as a list of points and saved in the data file's layout, and moved, hidden,
// deleted and undone in Modify Objects.
#include <string>
#include <vector>

#include "definecore/attributes/water_table_lines.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_view_flags.h"
#include "tests/programs/strova1/strova1_session.h"
#include "testsupport/whole_file.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

std::vector<float> Flat(const std::vector<LineSegment>& segments) {
    std::vector<float> values;
    for (const LineSegment& s : segments) values.insert(values.end(), {s.x1, s.y1, s.x2, s.y2});
    return values;
}

class Strova1WaterTable : public Strova1Session {
  protected:
    static WaterTableLines& Lines() { return StressPart(g_problem).waterTableLines; }
    // The drawn points, to the pixel the mouse was put on.
    static void ExpectPoints(const std::vector<float>& expected) {
        const std::vector<float> drawn = Flat(Lines().Slot(1).segments);
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], expected[i], 0.05) << i;
    }
    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << log_.str();
    }
};

// The head typed in the dialog goes with the line; choosing the tool again ends it, and drawing again
// goes on from the line's last point. (A modal dialog takes the script's lines up to its closing as one
// step of the command that opened it.)
TEST_F(Strova1WaterTable, ADrawnLineTakesItsHeadAndGoesOnFromItsLastPoint) {
    Start(
        "command 277\n"
        "command 176\nset 1057 2.50000\nclick OK\n"
        "mouse press 0 3\nmouse release 0 3\n"
        "mouse press 6 3\nmouse release 6 3\n"
        "command 176\n"
        "command 176\nclick OK\n"
        "mouse press 12 2\nmouse release 12 2\n"
        "command 176\n");
    StepTo(1);
    ASSERT_FALSE(StressShown(kViewWaterTable));
    StepTo(1);
    EXPECT_EQ(vh::framework::g_currentMode, kModeWaterTable) << log_.str();
    EXPECT_TRUE(StressShown(kViewWaterTable));
    StepTo(5);
    EXPECT_EQ(vh::framework::g_currentMode, 0);
    ASSERT_TRUE(Lines().InUse(1)) << log_.str();
    EXPECT_EQ(Lines().Slot(1).maxNegativePressureHead, 2.5f);
    ExpectPoints({0, 3, 6, 3});
    RunAll();
    ExpectPoints({0, 3, 6, 3, 6, 3, 12, 2});
    EXPECT_EQ(Lines().Slot(1).maxNegativePressureHead, 2.5f) << "the dialog shows the line's own head";
    EXPECT_EQ(vh::framework::g_currentMode, 0);
}

// KeyIn Initial Water Table: a negative head is refused, the points listed become the line, and the
// data file holds it in the stress layout; emptying the list removes the line.
TEST_F(Strova1WaterTable, TheKeyedInLineIsSavedAndAnEmptyListRemovesIt) {
    const std::string saved = folder_ + "/keyed.stv";
    Start(
        "command 277\n"
        "command 40004\n"
        "set 1057 -1\nclick OK\n"
        "set 1057 2.5\n"
        "set 273 1\nset 500 0\nset 501 3\nclick 241\n"
        "set 273 2\nset 500 12\nset 501 2\nclick 241\n"
        "click OK\n"
        "command 105\nfile " +
        saved +
        "\n"
        "command 40004\nclick 243\nclick OK\n");
    StepTo(2);
    EXPECT_NE(log_.str().find("Data value must be a valid floating point number >= 0."), std::string::npos)
        << log_.str();
    ASSERT_TRUE(Lines().InUse(1)) << log_.str();
    EXPECT_EQ(Lines().Slot(1).maxNegativePressureHead, 2.5f);
    EXPECT_EQ(Flat(Lines().Slot(1).segments), (std::vector<float>{0, 3, 12, 2}));
    EXPECT_TRUE(StressShown(kViewWaterTable));
    StepTo(1);
    EXPECT_NE(
        vh::test::ReadWholeFile(saved).find(" WATERTABLE     1\r\n"
                                            "     1     1 +2.5000e+000\r\n"
                                            "     1 +0.0000e+000 +3.0000e+000 +1.2000e+001 +2.0000e+000\r\n"),
        std::string::npos)
        << vh::test::ReadWholeFile(saved);
    RunAll();
    EXPECT_EQ(Lines().Count(), 0) << log_.str();
}

// Modify Objects picks the line by a segment, moves it by the offset typed, undoes the move; hiding the
// water table deselects it; Delete removes it and Undo brings it back.
TEST_F(Strova1WaterTable, ModifyObjectsMovesHidesDeletesAndUndoesTheLine) {
    Start(
        "command 40004\n"
        "set 273 1\nset 500 0\nset 501 3\nclick 241\n"
        "set 273 2\nset 500 6\nset 501 3\nclick 241\n"
        "click OK\n"
        "command 210\n"
        "mouse press 2 3.05\nmouse release 2 3.05\n"
        "set 254 1\nset 255 -0.5\nclick 1081\n"
        "key z ctrl\n"
        "command 277\n"
        "command 277\n"
        "mouse press 4 2.95\nmouse release 4 2.95\n"
        "key delete\n"
        "key z ctrl\n");
    StepTo(2);
    ASSERT_EQ(vh::framework::g_currentMode, 2);
    StepTo(2);
    ASSERT_TRUE(Lines().InUse(1)) << log_.str();
    ASSERT_EQ(Lines().Slot(1).selected, 1) << log_.str();
    StepTo(3);
    EXPECT_EQ(Flat(Lines().Slot(1).segments), (std::vector<float>{1, 2.5f, 7, 2.5f})) << log_.str();
    StepTo(1);
    EXPECT_EQ(Flat(Lines().Slot(1).segments), (std::vector<float>{0, 3, 6, 3}));
    StepTo(1);
    EXPECT_EQ(Lines().Slot(1).selected, 0);
    StepTo(4);
    ASSERT_FALSE(Lines().InUse(1)) << log_.str();
    StepTo(1);
    ASSERT_TRUE(Lines().InUse(1));
    EXPECT_EQ(Flat(Lines().Slot(1).segments), (std::vector<float>{0, 3, 6, 3}));
}

}  // namespace
