// KeyIn Points and KeyIn Lines played headless: the point table rebuilt from the rows without rounding
// what nobody touched, references to removed points purged, and the soil lines edited in a copy.
#include <string>
#include <vector>

#include "slope/define/keyingeometry/keyin_lines_dialog.h"
#include "slope/define/keyingeometry/keyin_points_dialog.h"
#include "tests/slope/define/keyin_dialog_session.h"

namespace vh::slope::test {
namespace {

// Builds small point, line and soil tables, lets a script play the user in a modal dialog and
// compares the tables afterwards. Run installs the script and opens the dialog on the fixture's
// problem, so what OK commits is read straight from there. The numbers in a script are control
// ids, with 1 for OK and 2 for Cancel, while select takes rows counted from 0. StepFailed is
// checked after most runs, because a step that went wrong could otherwise look like an edit that
// changed nothing.
class KeyInGeometryTest : public KeyInDialogSession {
  protected:
    void AddPoints(int count) {
        for (int n = 1; n <= count; ++n) {
            SlopePointRecord p;
            p.number = n;
            // The long fraction gives x digits that a rounded text would lose, which is what the
            // OK test looks for.
            p.x = 10.0f * n + 0.123456789f;
            p.y = 5.0f * n;
            problem.points.Append(p);
        }
    }
    // Adds a soil with each line, since KeyIn Lines does not open without soils. The caller must
    // pass at most kPointListLength points, as the copy checks no bound.
    void AddLine(std::vector<int> points) {
        LineRecord line;
        for (std::size_t i = 0; i < points.size(); ++i) line.points[i] = points[i];
        problem.lines.Append(line);
        SlopeSoilRecord soil;
        soil.name = "soil " + std::to_string(problem.lines.Count());
        problem.soils.Append(soil);
    }
    std::vector<int> LinePoints(int number) const {
        const PointList& list = problem.lines.Slot(number).points;
        return std::vector<int>(list.begin(), list.begin() + PointListCount(list));
    }
    // Free slots are included and show as 0.
    std::vector<int> PointNumbers() const {
        std::vector<int> numbers;
        for (const SlopePointRecord& p : problem.points.Slots()) numbers.push_back(p.number);
        return numbers;
    }
};

TEST_F(KeyInGeometryTest, OkKeepsEveryDigitOfThePointsNobodyTouched) {
    AddPoints(3);
    problem.points.Slot(2).loadFlag = 1;
    problem.points.Slot(2).loadMagnitude = 40;
    const float x1 = problem.points.Slot(1).x;
    // Point 2 moved: its coordinates are the typed ones, its load stays.
    EXPECT_EQ(Run(RunKeyInPointsDialog, "set 273 2\nset 254 1.5\nset 255 -2\nclick 241\nclick 1\n"), 1);
    EXPECT_FALSE(StepFailed()) << Log();
    // Compared exactly, because EXPECT_FLOAT_EQ tolerates a few units in the last place and could
    // hide a small loss.
    EXPECT_EQ(problem.points.Slot(1).x, x1);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).x, 1.5f);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).y, -2);
    EXPECT_EQ(problem.points.Slot(2).loadFlag, 1);
    EXPECT_FLOAT_EQ(problem.points.Slot(2).loadMagnitude, 40);
    EXPECT_EQ(vh::definecore::g_modified, 1);
}

// Deleting point 3 leaves a free slot in the table but closes the gap in the line; deleting points
// 4 and 5 shortens the table to three slots. Adding point 12 to five points leaves slots 6 to 11
// free.
TEST_F(KeyInGeometryTest, PointsComeAndGoByTheirNumbers) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<int> numbers;
        std::vector<int> line;
    } cases[] = {
        {"point 3 deleted", "select 240 2\nclick 242\nclick 1\n", {1, 2, 0, 4, 5}, {1, 2, 4, 5}},
        {"point 12 added",
         "set 273 12\nset 254 1\nset 255 1\nclick 241\nclick 1\n",
         {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 12},
         {1, 2, 3, 4, 5}},
        {"a new number is a new point, not a renumbering",
         "select 240 2\nset 273 7\nclick 241\nclick 1\n",
         {1, 2, 3, 4, 5, 0, 7},
         {1, 2, 3, 4, 5}},
        {"the last two deleted", "select 240 3\nselect 240 4\nclick 242\nclick 1\n", {1, 2, 3}, {1, 2, 3}},
        {"cancel", "click 243\nclick 2\n", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem.points.Clear();
        problem.lines.Clear();
        problem.soils.Clear();
        AddPoints(5);
        AddLine({1, 2, 3, 4, 5});
        // The flag is global and an earlier case's OK leaves it at 1, which would spoil the check
        // for cancel.
        vh::definecore::g_modified = 0;
        // Cancel ends with 1 as well, so the points are shown; it marks nothing changed.
        EXPECT_EQ(Run(RunKeyInPointsDialog, c.script), 1);
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(PointNumbers(), c.numbers);
        EXPECT_EQ(LinePoints(1), c.line);
        EXPECT_EQ(vh::definecore::g_modified, std::string(c.name) == "cancel" ? 0 : 1);
    }
}

TEST_F(KeyInGeometryTest, LinesAreEditedInACopy) {
    AddPoints(6);
    AddLine({1, 2, 3, 4, 5});
    AddLine({6});
    // Line 1 edited, line 2 shown and edited, line 1 again: both edits stand at OK.
    EXPECT_EQ(Run(RunKeyInLinesDialog,
                  "set 316 2\nset 273 6\nclick 244\nselect 220 1\nset 316 1\nset 273 1\n"
                  "click 241\nselect 220 0\nclick 1\n"),
              1);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(LinePoints(1), (std::vector<int>{1, 6, 2, 3, 4, 5}));
    EXPECT_EQ(LinePoints(2), (std::vector<int>{1}));
    // Cancel drops them all.
    EXPECT_EQ(Run(RunKeyInLinesDialog, "click 243\nselect 220 1\nclick 243\nclick 2\n"), 0);
    // The lists are those of the earlier OK. Cancel returns 0 here, unlike in KeyIn Points.
    EXPECT_EQ(LinePoints(1), (std::vector<int>{1, 6, 2, 3, 4, 5}));
    EXPECT_EQ(LinePoints(2), (std::vector<int>{1}));
}

TEST_F(KeyInGeometryTest, LinesTakeOnlyPointsThatExistAndNoMoreThanFifty) {
    AddPoints(2);
    // Point 1 repeated fills the line to its limit, so position 51 is the first one past the end.
    std::vector<int> full(kPointListLength, 1);
    AddLine(full);
    AddLine({2});
    EXPECT_EQ(Run(RunKeyInLinesDialog, "set 316 51\nset 273 2\nclick 241\nset 273 9\nclick 241\nclick 1\n"),
              1);
    EXPECT_EQ(Messages(), "The maximum number of points allowed per line is 50\nCannot find point.\n");
    EXPECT_EQ(LinePoints(1), full);

    problem.lines.Clear();
    problem.soils.Clear();
    // The script is empty because the dialog gives its message and returns 0 before a user could
    // act.
    EXPECT_EQ(Run(RunKeyInLinesDialog, ""), 0);
    EXPECT_EQ(Messages(), "No soil properties defined.\n");
}

}  // namespace
}  // namespace vh::slope::test
