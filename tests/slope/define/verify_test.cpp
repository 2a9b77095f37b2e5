// Verify of a slope problem: the log it writes for small problems, line for line, and the repairs it makes
// on the way (lists reversed, points merged, soils and lines compacted, slip corners put in order).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/verify/point_geometry.h"
#include "slope/define/verify/slope_verify.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/slope_problem.h"

// Builds small slope problems in memory, runs Verify on them and checks both the lines it logs and
// what it changed. SetUp makes the string table declared here active and gives a bare new problem,
// and TwoLayers fills that with a sound one. A test then typically spoils one thing and calls Run
// for the whole log, or Findings for its errors, warnings and summary. Tests that loop over cases
// call SetUp again for a fresh problem each time. The last test checks the point-against-segment
// geometry alone, without a problem.
extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

// The members are public because the case tables change the problem through lambdas that take a
// VerifyTest&, and these are not members of the fixture.
class VerifyTest : public ::testing::Test {
  public:
    void SetUp() override {
        vh::SetActiveStringTable(&g_bravik1StringTable);
        vh::framework::ResetPageState();
        vh::framework::UpdatePageMapping();
        ASSERT_EQ(NewSlopeProblem(problem, 1), 1);
        // The merge case puts a point 0.005 away from another, which is inside this tolerance.
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.01f;
    }
    // The active table is shared by the whole process, so it is unset again for whatever test
    // comes next.
    void TearDown() override { vh::SetActiveStringTable(nullptr); }

    // AddPoint's result counts from 0, while lines, grids and log texts number points from 1.
    int Add(float x, float y) { return AddPoint(problem, x, y) + 1; }
    // Entries after the given numbers stay 0, so two lists made from the same numbers compare
    // equal. The length is not checked: the numbers must fit into a PointList.
    static PointList List(std::initializer_list<int> numbers) {
        PointList l{};
        int i = 0;
        for (int n : numbers) l[i++] = n;
        return l;
    }
    void AddLine(std::initializer_list<int> numbers) { problem.lines.Append({0, List(numbers)}); }
    void AddSoil() { problem.soils.Append(SlopeSoilRecord{}); }
    // A layer of two soils 0..50 wide, line 1 at y 10, line 2 at y 5, and a grid and radius around.
    void TwoLayers() {
        const int a = Add(0, 10), b = Add(50, 10), c = Add(0, 5), d = Add(50, 5);
        AddLine({a, b});
        AddLine({c, d});
        AddSoil();
        AddSoil();
        const int g1 = Add(20, 30), g2 = Add(20, 20), g3 = Add(30, 20);
        problem.grid.corners = {g1, g2, g3, 2, 2};
        // The grid took points 5 to 7 and the radius takes 8 to 11, so the first point a case adds
        // is 12. The expected texts name points by these numbers, and adding points in another
        // order here would break them.
        const int r1 = Add(10, 8), r2 = Add(40, 8), r3 = Add(10, 4), r4 = Add(40, 4);
        problem.radius = {r1, r2, r3, r4, 2, 0, 0};
    }

    // The lines of a whole run.
    std::vector<std::string> Run() {
        std::vector<std::string> lines;
        // The callback keeps a reference to the local list, which is sound because the log ends
        // with this function too.
        vh::definecore::VerifyLog log([&lines](const std::string& line) { lines.push_back(line); });
        VerifySlopeProblem(problem, log);
        return lines;
    }
    // What the run found: its error and warning lines and the summary.
    std::vector<std::string> Findings() {
        // Findings are told by how a line starts: errors and warnings are indented by three
        // spaces, and the summary begins with "Verification". Step titles begin in the first
        // column and drop out, including "Verifying that the problem data range is acceptable...",
        // which differs from the summary after "Verif".
        std::vector<std::string> out;
        for (const std::string& line : Run())
            if (line.rfind("   ", 0) == 0 || line.rfind("Verification", 0) == 0) out.push_back(line);
        return out;
    }

    SlopeProblem problem;
};

TEST_F(VerifyTest, ANewProblemLacksOnlyItsGridAndRadius) {
    // Pins the order of the steps as well as their texts. With no soils and lines there is nothing
    // else to complain about, so the unset grid and radius make up the two errors.
    EXPECT_EQ(Run(),
              (std::vector<std::string>{
                  "Removing any data containing non-existent points...",
                  "Deleting any duplicate points...",
                  "Checking that a line is defined for each soil...",
                  "Compacting list of line and soil numbers...",
                  "Checking if data exceeds size limitations...",
                  "Verifying that the problem data range is acceptable...",
                  "Checking that all line endpoints are aligned at the edge of the geometry...",
                  "Checking slip surface data...",
                  "   ERROR:  Grid point of 0 found.  Specify a valid point number for each slip surface "
                  "grid point.",
                  "   ERROR:  Radius point of 0 found.  Specify a valid point number for each radius point.",
                  "Checking for vertical line segments...",
                  "Checking pressure lines...",
                  "Checking that lines are in descending order...",
                  "Verification completed -- 2 error(s) found.",
              }));
    // Nothing was repaired: the problem stays as it was saved.
    EXPECT_FALSE(problem.modified);
}

// One way of spoiling the TwoLayers problem, with the findings expected from it. The build
// function runs after TwoLayers and may count on its point numbers.
struct GoldenCase {
    const char* name;
    std::function<void(VerifyTest&)> build;
    std::vector<std::string> findings;
};

TEST_F(VerifyTest, SmallProblemsGiveTheirLog) {
    const std::vector<GoldenCase> cases = {
        {"a sound problem", [](VerifyTest&) {}, {"Verification completed -- 0 error(s) found."}},
        {"a soil without its line",
         [](VerifyTest& t) { t.AddSoil(); },
         {"   ERROR:  No line is defined for Soil3", "Verification completed -- 1 error(s) found."}},
        {"line 2 above line 1",
         [](VerifyTest& t) { std::swap(t.problem.lines.Slot(1).points, t.problem.lines.Slot(2).points); },
         {"   ERROR:  Line 2 lies above line 1.", "Verification completed -- 1 error(s) found."}},
        {"a merge leaves a line through one point twice",
         [](VerifyTest& t) {
             // The new point 12 lies 0.005 from point 1 at (0, 10), so Verify merges the two.
             const int near = t.Add(0.005f, 10);
             // After the merge the line runs 1, 1, 2. Its first segment has no width and is
             // reported as vertical, from Point 1 to Point 1.
             t.problem.lines.Slot(1).points = List({1, near, 2});
         },
         {"   ERROR:  Line 1 contains a vertical segment between Point 1 and Point 1.",
          "Verification completed -- 1 error(s) found."}},
        {"a line short of the right edge",
         [](VerifyTest& t) { t.problem.points.Slot(4).x = 45; },
         {"   ERROR:  Line 2 (Point 4) does not extend to the edge of the geometry.",
          "Verification completed -- 1 error(s) found."}},
        {"a line that turns back",
         [](VerifyTest& t) {
             // Points 12 and 13. The line's x values run 0, 20, 10, 50, and the step from 20 back
             // to 10 is the undercut.
             const int back = t.Add(20, 11), on = t.Add(10, 11);
             t.problem.lines.Slot(1).points = List({1, back, on, 2});
         },
         {"   ERROR:  Line 1 undercuts itself from Point 12 to Point 13.",
          "Verification completed -- 1 error(s) found."}},
        {"a grid angle out of range",
         [](VerifyTest& t) {
             t.problem.grid.useActiveAngle = 1;
             // 90 lies below the permitted 100 to 135. The switch above is set along with it so
             // that the angle is in use.
             t.problem.grid.activeAngle = 90;
         },
         {"   ERROR:  Left Projection Angle must be between 100 and 135 degrees for a left-to-right problem.",
          "Verification completed -- 1 error(s) found."}},
        {"limits crossed",
         [](VerifyTest& t) {
             // The limit at 30 stands to the right of the one at 20, which leaves no room between
             // them.
             t.problem.limits = {1, 30, 20};
         },
         {"   ERROR:  No slip surfaces lie within the specified limits.  Change the slip surface limits.",
          "Verification completed -- 1 error(s) found."}},
        {"a pressure line beyond and below the ground",
         [](VerifyTest& t) {
             // Point 12 lies left of the ground's edge at x 0. Point 13 lies at y 9, one below the
             // ground at y 10. Each gives its own error.
             const int a = t.Add(-5, 12), b = t.Add(20, 9);
             t.problem.pressureLines.Append({0, List({a, b}), 10, 0});
         },
         {"   ERROR:  Pressure Line 1 (Point 12) extends beyond Soil 1.",
          "   ERROR:  Pressure Line 1 (Point 13) lies below Soil 1.",
          "Verification completed -- 2 error(s) found."}},
        {"a pressure line crossing under the ground between its points",
         [](VerifyTest& t) {
             // Both ends above the ground, which peaks between them.
             const int a = t.Add(5, 11.2f), c = t.Add(45, 11.2f), peak = t.Add(10, 12);
             // The ground now rises from (0, 10) to (10, 12) and falls to (50, 10). It stands at
             // 11 under x 5 and at 10.25 under x 45, both below the pressure line's 11.2, but at
             // 12 under x 10. No end point is at fault, so the error names only the line.
             t.problem.lines.Slot(1).points = List({1, peak, 2});
             t.problem.pressureLines.Append({0, List({a, c}), 10, 0});
         },
         {"   ERROR:  Pressure Line 1 lies below Soil 1.", "Verification completed -- 1 error(s) found."}},
        {"a crack line of one point",
         [](VerifyTest& t) {
             t.problem.tensionCrack.option = TensionCrackOption::Line;
             // A single point gives both a warning and an error, and the summary counts the two
             // together as 2 errors.
             t.problem.tensionCrack.points = List({t.Add(0, 8)});
         },
         {"   WARNING:  Tension crack line has not been defined properly.",
          "   ERROR:  Tension Crack Line contains only one point.  At least two points must be defined.",
          "Verification completed -- 2 error(s) found."}},
        {"a fully specified surface ending under the ground",
         [](VerifyTest& t) {
             t.problem.settings.slipOption = SlipSurfaceOption::FullySpecified;
             t.problem.axisPoint = t.Add(25, 40);
             // The axis point took number 12, so these are 13 to 15. Only the last is reported: it
             // ends the surface at y 9 under ground at y 10, while the middle point is deep in the
             // soil without an error.
             const int a = t.Add(5, 12), b = t.Add(25, 2), c = t.Add(45, 9);
             t.problem.slipSurfaces.Append({0, List({a, b, c})});
         },
         {"   ERROR:  Slip Surface Line 1 (Point 15) lies below Soil 1.",
          "Verification completed -- 1 error(s) found."}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each further case has to start its own new
        // problem here, or it would inherit the damage of the one before.
        SetUp();
        TwoLayers();
        c.build(*this);
        EXPECT_EQ(Findings(), c.findings);
    }
}

// Coordinates far from the origin against the problem's size lose digits in the solver's files.
TEST_F(VerifyTest, AProblemFarFromTheOriginIsWarnedOnce) {
    // The ground is 50 wide but starts at x 100000, so nearly all the digits of an x go into the
    // distance from the origin.
    const int a = Add(100000, 10), b = Add(100050, 10), c = Add(100000, 5), d = Add(100050, 5);
    AddLine({a, b});
    AddLine({c, d});
    AddSoil();
    AddSoil();
    // With blocks chosen the grid and radius may stay unset: the expected findings hold no error
    // about them.
    problem.settings.slipOption = SlipSurfaceOption::BlockSpecified;
    const int l1 = Add(100010, 15), l2 = Add(100010, 12), l3 = Add(100012, 12);
    const int r1 = Add(100030, 15), r2 = Add(100030, 12), r3 = Add(100032, 12);
    problem.leftBlock = {l1, l2, l3, 1, 1, 110, 120, 2};
    problem.rightBlock = {r1, r2, r3, 1, 1, 30, 40, 2};
    // All the points lie far out, yet one warning is expected, not one per point. The summary
    // counts it as an error.
    EXPECT_EQ(Findings(),
              (std::vector<std::string>{
                  "   WARNING:  To prevent a loss of precision in SOLVE, move your problem origin to (0,0).",
                  "Verification completed -- 1 error(s) found."}));
}

TEST_F(VerifyTest, SoilsAndLinesAreCompactedInPairs) {
    const int a = Add(0, 10), b = Add(50, 10), c = Add(0, 5), d = Add(50, 5), e = Add(0, 0), f = Add(50, 0);
    AddLine({a, b});
    AddLine({c, d});
    AddLine({e, f});
    AddSoil();
    AddSoil();
    AddSoil();
    // The name marks this soil, so that it can be recognised after its number has changed.
    problem.soils.Slot(3).name = "clay";
    problem.soils.Slot(2) = {};
    Run();
    ASSERT_EQ(problem.soils.Count(), 2);
    ASSERT_EQ(problem.lines.Count(), 2);
    EXPECT_EQ(problem.soils.Slot(2).number, 2);
    EXPECT_EQ(problem.soils.Slot(2).name, "clay");
    EXPECT_EQ(problem.lines.Slot(2).number, 2);
    // Soil 3 became soil 2 and brought its own line, through e and f; the line through c and d is
    // gone.
    EXPECT_EQ(problem.lines.Slot(2).points, List({e, f}));
}

TEST_F(VerifyTest, ALineDrawnRightToLeftIsReversedWithoutAWord) {
    TwoLayers();
    // Point 4 is at x 50 and point 3 at x 0, so this line runs right to left. Verify turns it
    // round as a repair and logs no finding.
    problem.lines.Slot(2).points = List({4, 3});
    EXPECT_EQ(Findings(), std::vector<std::string>{"Verification completed -- 0 error(s) found."});
    EXPECT_EQ(problem.lines.Slot(2).points, List({3, 4}));
}

// The grid loses the edges its corners do not span; the radius keeps at most two lines of radii and the
// corners the solver starts from follow its corners as they now stand.
TEST_F(VerifyTest, SlipCornersAreTidiedAndTheRadiusTopCornersFollow) {
    TwoLayers();
    SlipBlockDefinition& g = problem.grid.corners;
    // With the upper and lower left corners the same the grid has no height, so its y count must
    // drop from 2 to 0.
    g.upperLeft = g.lowerLeft;
    // No increments in x mean no width, so the lower right corner is expected to move onto the
    // lower left one.
    g.xIncrements = 0;
    SlipRadiusDefinition& r = problem.radius;
    // Kept before the run, which may change the radius corners themselves.
    const int ul = r.upperLeft, ur = r.upperRight;
    // No increments leave a single line of radii, so the lower corners are expected to take over
    // the upper ones.
    r.increments = 0;
    r.topLeft = r.lowerLeft;  // stale: from before the change
    r.topRight = r.lowerRight;
    Run();
    EXPECT_EQ(g.yIncrements, 0);
    EXPECT_EQ(g.upperLeft, g.lowerLeft);
    EXPECT_EQ(g.lowerRight, g.lowerLeft);
    EXPECT_EQ(r.lowerLeft, ul);
    EXPECT_EQ(r.lowerRight, ur);
    EXPECT_EQ(r.topLeft, ul);
    EXPECT_EQ(r.topRight, ur);
}

// A grid keyed with its upper-left and lower-right corners the other way round is put upper-left,
// lower-left, lower-right, its counts going with their edges.
TEST_F(VerifyTest, GridCornersArePutInTheirOrder) {
    TwoLayers();
    SlipBlockDefinition& g = problem.grid.corners;
    const int ul = g.upperLeft, ll = g.lowerLeft, lr = g.lowerRight;
    g.upperLeft = lr;
    g.lowerRight = ul;
    // The counts now differ, x 3 and y 2, so the test can see them change places. Putting the
    // corners back in order must give x 2 and y 3.
    g.xIncrements = 3;
    EXPECT_EQ(Findings(), std::vector<std::string>{"Verification completed -- 0 error(s) found."});
    EXPECT_EQ(g.upperLeft, ul);
    EXPECT_EQ(g.lowerLeft, ll);
    EXPECT_EQ(g.lowerRight, lr);
    EXPECT_EQ(g.xIncrements, 2);
    EXPECT_EQ(g.yIncrements, 3);
}

TEST_F(VerifyTest, StopEndsTheRunAndTheNextRunGoesThrough) {
    TwoLayers();
    std::vector<std::string> lines;
    // The callback needs the log it belongs to, which does not exist yet while the callback is
    // being made. The pointer is filled in before the run starts, and the callback first reads it
    // at the third line.
    vh::definecore::VerifyLog* logged = nullptr;
    vh::definecore::VerifyLog log([&](const std::string& line) {
        lines.push_back(line);
        if (lines.size() == 3) logged->RequestStop();
    });
    logged = &log;
    EXPECT_FALSE(VerifySlopeProblem(problem, log));
    // The stop is asked for during the third line. One more line follows, "Stopped.", and the run
    // returns false.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "Stopped.");
    lines.clear();
    logged = nullptr;
    // A new log is used for the second run, so it starts without the stop request, and the same
    // problem is then verified to the end.
    vh::definecore::VerifyLog again([&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(VerifySlopeProblem(problem, again));
    EXPECT_EQ(lines.back(), "Verification completed -- 0 error(s) found.");
}

TEST_F(VerifyTest, EveryExampleVerifiesWithoutAnError) {
    for (const char* name : {"homogeneous.brv", "clay-circle.brv", "dam-shoulder.brv"}) {
        SCOPED_TRACE(name);
        // Each example is read into a new problem, so nothing is carried over from the file
        // before.
        SetUp();
        problem.dataFilePath = std::string(VH_SLOPE_EXAMPLES "/") + name;
        ASSERT_EQ(LoadSlopeDataFile(problem, vh::framework::kUnitsMetres), 1);
        // Cleared after loading, so that the flag checked below tells only what Verify did.
        problem.modified = false;
        EXPECT_EQ(Findings(), std::vector<std::string>{"Verification completed -- 0 error(s) found."});
        EXPECT_FALSE(problem.modified);
    }
}

// Only a repair is a change: a problem in order stays unmodified, one that Verify mends becomes
// modified, a run stopped after a repair too.
TEST_F(VerifyTest, OnlyARepairMarksTheProblemModified) {
    struct Case {
        const char* name;
        std::function<void(VerifyTest&)> build;
        bool stop;
        bool modified;
    } cases[] = {
        {"in order",
         [](VerifyTest& t) {
             t.TwoLayers();
             // The corners the solver starts from, as a saved problem holds them.
             t.problem.radius.topLeft = t.problem.radius.upperLeft;
             t.problem.radius.topRight = t.problem.radius.upperRight;
         },
         false, false},
        {"a line drawn right to left",
         [](VerifyTest& t) {
             t.TwoLayers();
             t.problem.lines.Slot(2).points = List({4, 3});
         },
         false, true},
        {"a duplicate point",
         [](VerifyTest& t) {
             t.TwoLayers();
             // Lies exactly on point 4, so merging the two is the repair.
             t.Add(50, 5);
         },
         false, true},
        {"stopped after reversing a line",
         [](VerifyTest& t) {
             t.TwoLayers();
             t.problem.lines.Slot(2).points = List({4, 3});
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.build(*this);
        // Building the case does not count as a repair, so the flag is cleared just before the
        // run.
        problem.modified = false;
        vh::definecore::VerifyLog* logged = nullptr;
        vh::definecore::VerifyLog log([&](const std::string&) {
            // A stopping case asks for it from the first logged line on. Even so the reversal is
            // expected to have been made and marked before the run ends.
            if (c.stop) logged->RequestStop();
        });
        logged = &log;
        EXPECT_EQ(VerifySlopeProblem(problem, log), !c.stop);
        EXPECT_EQ(problem.modified, c.modified);
    }
}

// Which side of a ground segment a point lies on, straight above or below an end and on vertical
// segments too, where a slope would divide by zero.
TEST(PointAgainstSegment, BelowAndAboveWithoutDividing) {
    const auto pt = [](float x, float y) {
        SlopePointRecord p;
        p.x = x;
        p.y = y;
        return p;
    };
    // A point on the segment is neither below nor above, and so is one between the ends of a
    // vertical segment. The segment from (0, 5) to (10, 8) stands at 6.5 under x 5, so y 6 is
    // below it and y 7 above. Straight over its left end the height that counts is 5, so y 6 is
    // above although the other end reaches 8.
    struct Case {
        SlopePointRecord p, s0, s1;
        bool below, above;
    } cases[] = {
        {pt(5, 4), pt(0, 5), pt(10, 5), true, false},     // under a level segment
        {pt(5, 6), pt(0, 5), pt(10, 5), false, true},     // over it
        {pt(5, 5), pt(0, 5), pt(10, 5), false, false},    // on it
        {pt(0, 5), pt(0, 5), pt(10, 8), false, false},    // on its left end
        {pt(0, 6), pt(0, 5), pt(10, 8), false, true},     // straight above the left end, between heights
        {pt(0, 5.5f), pt(0, 6), pt(10, 5), true, false},  // straight below the left end, between heights
        {pt(2, 5.5f), pt(2, 5), pt(2, 8), false, false},  // between the heights of a vertical segment
        {pt(2, 4), pt(2, 5), pt(2, 8), true, false},      // under a vertical segment
        {pt(5, 6), pt(0, 5), pt(10, 8), true, false},     // under a rising segment
        {pt(5, 7), pt(0, 5), pt(10, 8), false, true},     // over it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(LiesBelowSegment(c.p, c.s0, c.s1), c.below);
        EXPECT_EQ(LiesAboveSegment(c.p, c.s0, c.s1), c.above);
    }
}

}  // namespace
}  // namespace vh::slope
