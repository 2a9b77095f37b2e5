// The KeyIn dialogs of the slip-surface search: what each refuses (the message, and the field that keeps
// the focus), that nothing is stored before OK, the projection-angle ranges by the direction of movement,
// the radius corners put in order, and the numbered point list of the fully specified surfaces.
#include <string>

#include "definecore/problem/problem_state.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/slipdialogs/grid_block_dialog.h"
#include "slope/define/slipdialogs/keyed_slip_surfaces_dialog.h"
#include "slope/define/slipdialogs/limits_axis_dialogs.h"
#include "tests/slope/define/keyed_dialog_session.h"

using namespace vh::slope;

namespace {

constexpr const char* kNotIntegerAboveZero = "Data value must be an integer > 0.\n";

class SlipDialogs : public KeyedDialogSession {
  protected:
    void SetUp() override {
        KeyedDialogSession::SetUp();
        // A rectangle of grid corners 1-3 (upper left, lower left, lower right) and a fourth point.
        AddPoints({{0, 10}, {0, 0}, {20, 0}, {20, 10}, {40, 30}});
    }
    int Grid(const std::string& script, bool* stored = nullptr) {
        UseScript(script);
        return RunSlipGridOrBlockDialog(nullptr, problem, kCmdKeyInSlipGrid, stored);
    }
    int Block(int command, const std::string& script) {
        UseScript(script);
        return RunSlipGridOrBlockDialog(nullptr, problem, command);
    }
    // Grid corners 1, 2 and 3 with radius corners chosen from the combos' rows (point n is row n - 1).
    static std::string GridCorners() { return "select 347 0\nselect 348 1\nselect 349 2\n"; }
};

TEST_F(SlipDialogs, GridFieldsRefusedKeepTheFocusAndStoreNothing) {
    struct Case {
        const char* name;
        const char* entries;
        const char* message;
        int focus;
    } cases[] = {
        {"X count 0 between two corners", "set 254 0\nset 255 2\n", kNotIntegerAboveZero, 254},
        {"Y count not a number", "set 254 2\nset 255 x\n", kNotIntegerAboveZero, 255},
        {"radius count 0 for a region", "set 254 2\nset 255 2\nselect 351 0\nselect 352 1\nset 355 0\n",
         kNotIntegerAboveZero, 355},
        {"left angle not a real", "set 254 2\nset 255 2\ncheck 356 1\nset 358 1x\n",
         "Data value must be a valid floating point number.\n", 358},
        {"right angle out of range after a good left one",
         "set 254 2\nset 255 2\ncheck 356 1\nset 358 110\ncheck 357 1\nset 359 61\n",
         "Angle must be between 0 to 60 degrees for a left-to-right problem.\n", 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        AddPoints({{0, 10}, {0, 0}, {20, 0}, {20, 10}});
        vh::definecore::g_modified = 0;
        bool stored = true;
        // Cancel ends with 1 as OK does: the caller shows the definitions either way.
        EXPECT_EQ(Grid(GridCorners() + c.entries + "click OK\n", &stored), 1);
        EXPECT_FALSE(StepFailed());
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(LastFocus(), c.focus);
        EXPECT_FALSE(stored);
        EXPECT_EQ(problem.grid.corners.upperLeft, 0);
        EXPECT_EQ(problem.grid.useActiveAngle, 0);
        EXPECT_EQ(problem.grid.activeAngle, 0);
        EXPECT_EQ(problem.radius.upperLeft, 0);
        EXPECT_FALSE(problem.modified);
        EXPECT_EQ(vh::definecore::g_modified, 0);
    }
}

TEST_F(SlipDialogs, ProjectionAnglesAreCheckedByTheDirectionOfMovement) {
    struct Case {
        int direction;
        int box;  // 356 left, 357 right
        const char* angle;
        bool accepted;
    } cases[] = {
        {0, 356, "100", true},   {0, 356, "135", true},   {0, 356, "99.99", false}, {0, 356, "135.01", false},
        {1, 356, "120", true},   {1, 356, "180", true},   {1, 356, "110", false},   {0, 357, "0", true},
        {0, 357, "60", true},    {0, 357, "-0.5", false}, {1, 357, "45", true},     {1, 357, "80", true},
        {1, 357, "44.9", false}, {1, 357, "30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.box) + " " + c.angle);
        problem.grid = {};
        problem.settings.direction = c.direction;
        const int field = c.box == 356 ? 358 : 359;
        bool stored = false;
        Grid(GridCorners() + "set 254 2\nset 255 2\ncheck " + std::to_string(c.box) + " 1\nset " +
                 std::to_string(field) + " " + c.angle + "\nclick OK\n",
             &stored);
        EXPECT_EQ(stored, c.accepted) << Messages();
        if (c.accepted) {
            const float angle = c.box == 356 ? problem.grid.activeAngle : problem.grid.passiveAngle;
            EXPECT_FLOAT_EQ(angle, std::stof(c.angle));
        } else {
            EXPECT_EQ(LastFocus(), field);
        }
    }
}

TEST_F(SlipDialogs, ACrackAngleTakesTheProjectionAngleOfItsSide) {
    problem.tensionCrack.option = TensionCrackOption::Angle;
    problem.settings.direction = 0;
    Grid(GridCorners() + "set 254 2\nset 255 2\ncheck 356 1\nset 358 110\nclick OK\n");
    EXPECT_EQ(Messages(),
              "A left angle cannot be specified, since a tension crack angle is already defined on the left "
              "side.\n");
    EXPECT_EQ(LastFocus(), 356);
    EXPECT_EQ(problem.grid.useActiveAngle, 0);

    bool stored = false;
    Grid(GridCorners() + "set 254 2\nset 255 2\ncheck 357 1\nset 359 30\nclick OK\n", &stored);
    EXPECT_TRUE(stored);
    EXPECT_EQ(problem.grid.usePassiveAngle, 1);

    problem.settings.direction = 1;
    Grid("check 357 1\nclick OK\n", &stored);
    EXPECT_EQ(Messages(),
              "A right angle cannot be specified, since a tension crack angle is already defined on the "
              "right side.\n");
}

// Corners that coincide leave nothing to count between them: the field shows 0, takes nothing and
// passes; a region between distinct corners needs a count.
TEST_F(SlipDialogs, CountsBetweenCoincidingCornersAreZeroAndTakeNothing) {
    problem.grid.corners.xIncrements = 7;
    problem.radius.increments = 5;
    bool stored = false;
    Grid(
        "select 347 0\nselect 348 1\nselect 349 1\nset 255 2\nselect 351 0\nselect 352 0\nselect 353 2\n"
        "select 354 2\nclick OK\n",
        &stored);
    EXPECT_TRUE(stored) << Messages();
    EXPECT_EQ(problem.grid.corners.xIncrements, 0);
    EXPECT_EQ(problem.radius.increments, 0);

    Grid("select 348 1\nselect 349 1\nset 254 4\n");
    EXPECT_TRUE(StepFailed()) << "the X field takes nothing while its corners coincide";

    // Moved apart again, the field shows the stored count, not the 0 it showed meanwhile.
    problem.grid.corners.xIncrements = 7;
    Grid("select 347 0\nselect 348 1\nselect 349 1\nselect 349 2\nset 255 1\nclick OK\n", &stored);
    EXPECT_TRUE(stored) << Messages();
    EXPECT_EQ(problem.grid.corners.xIncrements, 7);
}

TEST_F(SlipDialogs, OkPutsACrossedRadiusInOrderAndFindsItsTopCorners) {
    // Corners given as a bow tie: upper left (0,10), lower left (20,0), lower right (0,0), upper right
    // (20,10).
    bool stored = false;
    Grid(GridCorners() +
             "set 254 2\nset 255 2\nselect 351 0\nselect 352 2\nselect 353 1\nselect 354 3\n"
             "set 355 4\nclick OK\n",
         &stored);
    ASSERT_TRUE(stored) << Messages();
    const SlipRadiusDefinition& r = problem.radius;
    EXPECT_EQ(r.upperLeft, 1);
    EXPECT_EQ(r.lowerLeft, 2);
    EXPECT_EQ(r.lowerRight, 3);
    EXPECT_EQ(r.upperRight, 4);
    EXPECT_EQ(r.increments, 4);
    EXPECT_EQ(r.topLeft, 1);
    EXPECT_EQ(r.topRight, 4);
    const std::int32_t corners[4] = {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight};
    EXPECT_TRUE(IsConvexQuadrilateral(problem, corners, 4));
    EXPECT_TRUE(IsFirstTurnCounterClockwise(problem, corners, 4));
    EXPECT_EQ(problem.grid.corners.upperLeft, 1);
    EXPECT_EQ(problem.grid.corners.xIncrements, 2);
    EXPECT_TRUE(problem.modified);
}

TEST_F(SlipDialogs, AClockwiseRadiusIsTurnedRound) {
    // Upper left, upper right and lower right given in the lower-left, lower-right, upper-right places.
    Grid(GridCorners() +
         "set 254 2\nset 255 2\nselect 351 0\nselect 352 3\nselect 353 2\nselect 354 1\n"
         "set 355 4\nclick OK\n");
    const SlipRadiusDefinition& r = problem.radius;
    const std::int32_t corners[4] = {r.upperLeft, r.lowerLeft, r.lowerRight, r.upperRight};
    EXPECT_TRUE(IsFirstTurnCounterClockwise(problem, corners, 4));
    EXPECT_EQ(r.lowerLeft, 2);
    EXPECT_EQ(r.upperRight, 4);
}

TEST_F(SlipDialogs, BlocksCheckTheirAnglesAndStoreOnlyOnOk) {
    // The left block of a left-to-right problem: 100 to 135 degrees.
    const SlipBlockDefinition before = problem.leftBlock;
    Block(kCmdKeyInLeftBlock, GridCorners() +
                                  "set 254 2\nset 255 2\nset 5556 3\nset 5554 100\nset 5555 140\n"
                                  "click OK\n");
    EXPECT_EQ(Messages(), "Angle must be between 100 and 135 degrees for a left-to-right problem.\n");
    EXPECT_EQ(LastFocus(), 5555);
    // The angle count that passed its check before the refusal is not kept.
    EXPECT_EQ(problem.leftBlock.angleIncrements, before.angleIncrements);
    EXPECT_EQ(problem.leftBlock.startAngle, before.startAngle);
    EXPECT_EQ(problem.leftBlock.upperLeft, 0);

    // No angle increments: one angle, the ending angle taken from the starting one.
    Block(kCmdKeyInLeftBlock, GridCorners() + "set 254 2\nset 255 3\nset 5554 120\nset 5556 0\nclick OK\n");
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(StepFailed()) << log_.str();
    EXPECT_EQ(problem.leftBlock.angleIncrements, 0);
    EXPECT_FLOAT_EQ(problem.leftBlock.startAngle, 120);
    EXPECT_FLOAT_EQ(problem.leftBlock.endAngle, 120);
    EXPECT_EQ(problem.leftBlock.yIncrements, 3);
    // Upper left (0,10) is the top of the left side.
    EXPECT_EQ(problem.leftBlock.topCorner, 0);

    // The right block of a right-to-left problem: 45 to 80 degrees; its top corner is the completed one.
    problem.settings.direction = 1;
    Block(kCmdKeyInRightBlock, GridCorners() +
                                   "set 254 1\nset 255 1\nset 5556 2\nset 5554 45\nset 5555 80\n"
                                   "click OK\n");
    EXPECT_EQ(Messages(), "");
    EXPECT_FLOAT_EQ(problem.rightBlock.endAngle, 80);
    EXPECT_EQ(problem.rightBlock.topCorner, 3);
    EXPECT_EQ(problem.leftBlock.xIncrements, 2);
}

TEST_F(SlipDialogs, LimitsAreOrderedAndSwitchedOffOnlyOnce) {
    UseScript("click 1633\nset 1630 30\nset 1631 20\nclick OK\nset 1631 30\nclick OK\n");
    EXPECT_EQ(RunSlipLimitsDialog(nullptr, problem), 1);
    EXPECT_EQ(Messages(), "The minimum-x value cannot be greater than the maximum-x value.\n");
    EXPECT_EQ(problem.limits.specified, 1);
    EXPECT_FLOAT_EQ(problem.limits.leftX, 30);
    EXPECT_FLOAT_EQ(problem.limits.rightX, 30);

    UseScript("click 1632\nclick OK\n");
    EXPECT_EQ(RunSlipLimitsDialog(nullptr, problem), 1);
    EXPECT_EQ(problem.limits.specified, 0);

    // Already off: OK changes nothing and does not mark the problem changed.
    problem.modified = false;
    vh::definecore::g_modified = 0;
    UseScript("click OK\n");
    EXPECT_EQ(RunSlipLimitsDialog(nullptr, problem), 1);
    EXPECT_FALSE(problem.modified);
    EXPECT_EQ(vh::definecore::g_modified, 0);
}

TEST_F(SlipDialogs, AnAxisPointThatIsGoneIsStoredAsNone) {
    problem.axisPoint = 9;
    UseScript("click OK\n");
    EXPECT_EQ(RunAxisDialog(nullptr, problem), 1);
    EXPECT_EQ(problem.axisPoint, 0);

    UseScript("select 273 4\nclick OK\n");
    EXPECT_EQ(RunAxisDialog(nullptr, problem), 1);
    EXPECT_EQ(problem.axisPoint, 5);
    UseScript("select 273 0\nclick Cancel\n");
    EXPECT_EQ(RunAxisDialog(nullptr, problem), 0);
    EXPECT_EQ(problem.axisPoint, 5);
}

class SpecifiedSurfaces : public SlipDialogs {
  protected:
    int Run(const std::string& script) {
        UseScript(script);
        return RunSpecifiedSlipDialog(nullptr, problem);
    }
    static std::string Row(int row, int point) {
        return "set 316 " + std::to_string(row) + "\nset 273 " + std::to_string(point) + "\n";
    }
    std::vector<int> Points(int surface) const {
        std::vector<int> points;
        for (int p : problem.slipSurfaces.Slots()[static_cast<std::size_t>(surface - 1)].points)
            if (p != 0) points.push_back(p);
        return points;
    }
};

TEST_F(SpecifiedSurfaces, InsertMovesTheRowsAfterItAndPointsFollowTheListOrder) {
    std::string script;
    for (int i = 1; i <= 5; ++i) script += Row(i, i) + "click Copy\n";
    script += Row(3, 1) + "click Insert\n";
    EXPECT_EQ(Run(script + "click OK\n"), 1);
    EXPECT_EQ(Points(1), (std::vector<int>{1, 2, 1, 3, 4, 5}));

    // Copy onto an existing row number replaces that row and leaves it the one selected; deleting row 2
    // renumbers nothing.
    EXPECT_EQ(Run(Row(4, 2) + "click Copy\nselect 240 3\nselect 240 1\nclick Delete\nclick OK\n"), 1);
    EXPECT_EQ(Points(1), (std::vector<int>{1, 1, 2, 4, 5}));
}

TEST_F(SpecifiedSurfaces, RowsAreRefusedWithTheirMessages) {
    std::string script;
    for (int i = 1; i <= 50; ++i) script += Row(i, 1 + i % 5) + "click Copy\n";
    script += Row(51, 2) + "click Copy\n" + Row(1, 9) + "click Copy\n" + Row(0, 2) + "click Copy\n";
    EXPECT_EQ(Run(script + "click OK\n"), 1);
    EXPECT_EQ(Messages(), "The maximum number of points allowed per line is 50\nCannot find point.\n" +
                              std::string(kNotIntegerAboveZero));
    EXPECT_EQ(Points(1).size(), 50u);
}

TEST_F(SpecifiedSurfaces, TypedNumbersGrowTheTableAndEmptySurfacesGoAtOk) {
    EXPECT_EQ(Run(Row(1, 1) + "click Copy\nset 220 12\n" + Row(1, 3) + "click Copy\n" + Row(2, 4) +
                  "click Copy\nclick OK\n"),
              1);
    ASSERT_EQ(problem.slipSurfaces.Count(), 12);
    EXPECT_EQ(Points(1), (std::vector<int>{1}));
    EXPECT_EQ(Points(12), (std::vector<int>{3, 4}));
    EXPECT_EQ(problem.slipSurfaces.Slots()[11].number, 12);

    // Surface 12 emptied: it goes, and the table ends with the last surface that keeps points.
    EXPECT_EQ(Run("select 220 1\nclick 243\nclick OK\n"), 1);
    EXPECT_EQ(problem.slipSurfaces.Count(), 1);

    // Cancel keeps the table as it was.
    EXPECT_EQ(Run("click 243\nclick Cancel\n"), 0);
    EXPECT_EQ(Points(1), (std::vector<int>{1}));
}

}  // namespace
