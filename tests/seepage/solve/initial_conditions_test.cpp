// Initial heads from the data file (water table, elevations) and from earlier result files, and the
// checks of those files against the mesh.
#include "seepage/solve/engine/initial_conditions.h"

#include <cctype>
#include <cmath>

#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace {

class InitialConditionsTest : public SeepageEngineTest {
  protected:
    // Loads the strip's six nodes, builds the run tables and marks every node free. Changes to
    // nodes, view or water table must follow this call, since loading fills the problem again. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void LoadStrip(int analysisType) {
        ASSERT_EQ(Load("strip_quad4.wnd"), 1);
        problem_.analysisType = analysisType;
        ASSERT_EQ(PrepareRunTables(job_), 1);
        run_.nodeCodes.assign(6, NODE_FREE);
    }

    // A result file as the solver writes it: four title lines, the step line, column titles, the rule,
    // then the rows.
    std::string ResultFile(const std::string& name, const std::vector<std::string>& rows) {
        std::string text =
            " Strip\r\n\r\n 26/12/13\r\n 12:00:00\r\n0   +0.0000E+000  = Step Number, Elapsed time\r\n"
            " Node#   Head\r\n====================================\r\n";
        for (const std::string& row : rows) text += row + "\r\n";
        return WriteTempFile(name, text);
    }

    // Every node gets the same head 9, flux 0.001 and volume 2, so a test can tell which column a
    // value came from. Node n is at index n - 1, which is where tests replace a row.
    static std::vector<std::string> HeadRows(int count) {
        std::vector<std::string> rows;
        for (int node = 1; node <= count; ++node) {
            rows.push_back(std::to_string(node) + " +9.000000E+000 +1.000000E-003 +2.000000E+000 ");
        }
        return rows;
    }

    // Rows of every integration point of the strip's two 4-point elements.
    static std::vector<std::string> PointRows(const std::string& values) {
        // Rows run through the points of element 1, then those of element 2, so the index is 4 *
        // (element - 1) + point - 1: `rows[2]` is element 1, point 3, and `rows[5]` is element 2,
        // point 2.
        std::vector<std::string> rows;
        for (int element = 1; element <= 2; ++element) {
            for (int point = 1; point <= 4; ++point) {
                rows.push_back("    " + std::to_string(element) + "    " + std::to_string(point) + values);
            }
        }
        return rows;
    }
};

// Water table at 10 with a limit of -3: a node at 20 starts at 17, a node at 5 at 10 (hydrostatic).
TEST_F(InitialConditionsTest, TheWaterTableGivesHydrostaticHeadsWithinItsLimit) {
    LoadStrip(kTransient);
    SolverProblem& p = problem_;
    p.waterTable = {{0, 10}, {100, 10}};
    p.maxNegativePressureHead = -3;
    // At y = 20 the pressure head would be 10 - 20 = -10; the limit raises it to -3, so the head
    // is 20 - 3 = 17. At y = 5 it is 10 - 5 = 5, above the limit, and the head stays at the
    // table's 10.
    p.nodes[0].y = 20;
    p.nodes[1].y = 5;
    ASSERT_EQ(SetInitialConditions(job_), 1);
    EXPECT_FLOAT_EQ(Head(1), 17.0f);
    EXPECT_FLOAT_EQ(Head(2), 10.0f);
    EXPECT_FLOAT_EQ(p.nodeHeads[0].previousHead, 17.0f);
    // The value tells which route set the heads: 6 for the water table here, 5 for a head file and
    // 4 for pore pressures alone in the tests below.
    EXPECT_EQ(run_.initialSource, 6);
}

// A steady state starts from zero pressure (head = y), a plan view from head = z, whatever the table.
TEST_F(InitialConditionsTest, SteadyStateAndPlanViewStartAtZeroPressure) {
    // Node 4 lies at (0, 1), so its y gives 1 in the first case, and the z set below gives 4 in
    // the second. A head of 10 would mean the water table had been used.
    const struct {
        int analysisType;
        int view;
        float expected;
    } cases[] = {{kSteadyState, kTwoDimensional, 1.0f}, {kTransient, kPlanView, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Starts each case from an empty problem, so the view and z of one case do not reach the
        // next.
        SetUp();
        LoadStrip(c.analysisType);
        problem_.view = c.view;
        problem_.waterTable = {{0, 10}, {100, 10}};
        problem_.nodes[3].z = 4;
        ASSERT_EQ(SetInitialConditions(job_), 1);
        EXPECT_FLOAT_EQ(Head(4), c.expected);
    }
}

// A water table with a vertical step: x on the step takes the segment that reaches it first.
TEST_F(InitialConditionsTest, AVerticalWaterTableStepTakesTheFirstSegmentThatHoldsX) {
    LoadStrip(kTransient);
    problem_.waterTable = {{0, 10}, {1, 10}, {1, 12}, {3, 14}};
    // At x = 1 the first segment already ends at 10, so the step up to 12 is not taken. At x = 2
    // the last segment gives 12 + (2 - 1) / (3 - 1) * 2 = 13.
    const struct { float x, y; } cases[] = {{0.5f, 10}, {1, 10}, {2, 13}, {3, 14}};
    for (const auto& c : cases) {
        float y = 0;
        ASSERT_EQ(InterpolateWaterTable(job_, c.x, y), 1);
        EXPECT_FLOAT_EQ(y, c.y) << c.x;
    }
    ASSERT_EQ(SetInitialConditions(job_), 1);
    // Nodes 2 and 5 stand at x = 1, right on the step, where interpolating over the segment of
    // zero width would divide by zero.
    for (const NodeHeadRecord& heads : problem_.nodeHeads) EXPECT_TRUE(std::isfinite(heads.head));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(InitialConditionsTest, InterpolatesTheWaterTableBetweenAndBeyondItsPoints) {
    LoadStrip(kTransient);
    problem_.waterTable = {{0, 10}, {2, 14}};
    // Between the points the level is linear: 10 + 4 * 0.5 / 2 = 11 at x = 0.5. Beyond either end
    // the nearest point's level holds, and a table of one point gives its level at every x.
    const struct { float x, y; } cases[] = {{-5, 10}, {0.5f, 11}, {2, 14}, {9, 14}};
    for (const auto& c : cases) {
        float y = 0;
        ASSERT_EQ(InterpolateWaterTable(job_, c.x, y), 1);
        EXPECT_FLOAT_EQ(y, c.y) << c.x;
    }
    problem_.waterTable = {{4, 7}};
    float y = 0;
    ASSERT_EQ(InterpolateWaterTable(job_, -100, y), 1);
    EXPECT_FLOAT_EQ(y, 7);
}

TEST_F(InitialConditionsTest, AHeadFileGivesHeadsFluxesAndVolumes) {
    LoadStrip(kTransient);
    std::vector<std::string> rows = HeadRows(6);
    rows[4] = "5 +7.500000E+000";  // head only: flux and volume 0
    run_.initialConditionKind = 1;
    run_.initialHeadFile = ResultFile("heads.h03", rows);
    ASSERT_EQ(SetInitialConditions(job_), 1);
    const SolverProblem& p = problem_;
    EXPECT_FLOAT_EQ(Head(1), 9.0f);
    EXPECT_FLOAT_EQ(p.nodeHeads[0].previousHead, 9.0f);
    // The file's flux column lands in `rightHandSide`, indexed by node - 1 like the heads.
    EXPECT_FLOAT_EQ(run_.rightHandSide[0], 1e-3f);
    EXPECT_FLOAT_EQ(p.nodeHeads[0].cumulativeVolume, 2.0f);
    EXPECT_FLOAT_EQ(Head(5), 7.5f);
    EXPECT_FLOAT_EQ(run_.rightHandSide[4], 0.0f);
    EXPECT_EQ(run_.initialSource, 5);

    // The second call runs on the same state, where the volume is already 2, so a result of 0
    // shows that it is reset and not merely left unread.
    run_.useSumVolume = 0;
    ASSERT_EQ(SetInitialConditions(job_), 1);
    EXPECT_FLOAT_EQ(p.nodeHeads[0].cumulativeVolume, 0.0f);
}

// One damaged head file and the outcome it must have. A `messageId` of 0 marks a file that must be
// accepted without a message.
struct BadHeadFile {
    const char* what;
    int rows;           // rows of HeadRows kept
    const char* extra;  // a line added after them, or null
    int row;            // a row replaced by `replacement` (1-based), or 0
    const char* replacement;
    int messageId;
};

class BadHeadFileTest : public InitialConditionsTest, public ::testing::WithParamInterface<BadHeadFile> {};

// Node numbers of the file become indices: every one must name a node of this mesh.
TEST_P(BadHeadFileTest, IsRefused) {
    const BadHeadFile& c = GetParam();
    LoadStrip(kTransient);
    std::vector<std::string> rows = HeadRows(c.rows);
    // The replacement comes before the extra line is added, so `row` counts within the kept rows
    // of `HeadRows`.
    if (c.row) rows[c.row - 1] = c.replacement;
    if (c.extra) rows.push_back(c.extra);
    run_.initialConditionKind = 1;
    run_.initialHeadFile = ResultFile("bad.h01", rows);
    EXPECT_EQ(SetInitialConditions(job_), c.messageId == 0 ? 1 : 0);
    EXPECT_EQ(LastMessageId(), c.messageId);
}

// The count of rows alone does not decide: a file of six rows fails when one names node 7, 0 or
// -4, while a seventh row that repeats node 3 is accepted. A row with a valid node but no head
// gets a different message from one with a wrong node number.
const BadHeadFile kBadHeadFiles[] = {
    {"fewer rows than nodes", 5, nullptr, 0, nullptr, 1137},
    {"a row beyond the last node", 6, nullptr, 3, "7 +9.0E+000 +0.0E+000 +0.0E+000", 1137},
    {"a row naming node 0", 6, nullptr, 2, "0 +9.0E+000 +0.0E+000 +0.0E+000", 1137},
    {"a negative node number", 6, nullptr, 2, "-4 +9.0E+000", 1137},
    {"an extra row of a larger mesh", 6, "7 +9.0E+000", 0, nullptr, 1137},
    {"an extra row within the mesh", 6, "3 +9.0E+000", 0, nullptr, 0},
    {"a row without a head", 6, nullptr, 4, "4", 1152},
};

INSTANTIATE_TEST_SUITE_P(HeadFile, BadHeadFileTest, ::testing::ValuesIn(kBadHeadFiles),
                         [](const ::testing::TestParamInfo<BadHeadFile>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // Test names may not hold spaces, so only letters and digits are
                                 // kept: "a row naming node 0" becomes "arownamingnode0". The cast
                                 // is needed because `isalnum` is undefined for negative `char`
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST_F(InitialConditionsTest, AMissingOrUntitledHeadFileIsReported) {
    LoadStrip(kTransient);
    run_.initialConditionKind = 1;
    run_.initialHeadFile = Fixture("no_such.h01");
    EXPECT_EQ(SetInitialConditions(job_), 0);
    EXPECT_EQ(LastMessageId(), 1075);

    run_.initialHeadFile = WriteTempFile("untitled.h01", "1 +9.0E+000\r\n2 +9.0E+000\r\n");
    EXPECT_EQ(SetInitialConditions(job_), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, 1152);
    // The message quotes the line at fault without its "\r\n".
    EXPECT_EQ(Messages().back().extra, "2 +9.0E+000");
}

// Pore pressures of one unit weight at every point: one metre of pressure head above each node.
TEST_F(InitialConditionsTest, PorePressuresBecomeHeadsOrAddToThem) {
    LoadStrip(kTransient);
    run_.nodeCodes.assign(6, NODE_FREE);
    run_.initialConditionKind = 3;
    run_.initialPwpFile = ResultFile("stress.u02", PointRows("  +9.807000E+000"));
    ASSERT_EQ(SetInitialConditions(job_), 1);
    // 9.807 over the unit weight of water is a pressure head of 1. Node 1 at y = 0 gets head 1,
    // and node 5 at y = 1 gets head 2.
    EXPECT_NEAR(Head(1), 1.0f, 1e-6f);
    EXPECT_NEAR(Head(5), 2.0f, 1e-6f);
    EXPECT_EQ(run_.initialSource, 4);

    // Kind 4 needs both files: the pressure head of 1 is added to the file's head of 9, which
    // gives 10 in the current and the previous head alike.
    run_.initialConditionKind = 4;
    run_.initialHeadFile = ResultFile("heads.h01", HeadRows(6));
    ASSERT_EQ(SetInitialConditions(job_), 1);
    EXPECT_NEAR(Head(1), 10.0f, 1e-5f);
    EXPECT_NEAR(problem_.nodeHeads[0].previousHead, 10.0f, 1e-5f);
}

TEST_F(InitialConditionsTest, APorePressureRowOutsideItsElementIsRefused) {
    // The first two cases name points 5 and 0 of a 4-point element. In the third, row 6 names a
    // point that exists, but of element 1 where element 2's second point is due, so a valid pair
    // in the wrong place is refused too.
    const struct {
        int row;
        const char* replacement;
    } cases[] = {
        {3, "    1    5  +9.807000E+000"}, {3, "    1    0  +9.807000E+000"}, {6, "    1    2  +9.8E+000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replacement);
        // Clears the messages as well, so the id checked below belongs to this case.
        SetUp();
        LoadStrip(kTransient);
        std::vector<std::string> rows = PointRows("  +9.807000E+000");
        rows[c.row - 1] = c.replacement;
        run_.initialConditionKind = 3;
        run_.initialPwpFile = ResultFile("bad.u01", rows);
        EXPECT_EQ(SetInitialConditions(job_), 0);
        EXPECT_EQ(LastMessageId(), 1137);
    }
}

// The conductivities of a material file seed the first iteration; one of 0 has no logarithm.
TEST_F(InitialConditionsTest, AMaterialFileSeedsThePointConductivities) {
    LoadStrip(kTransient);
    run_.initialConditionKind = 2;
    run_.initialHeadFile = ResultFile("heads.h02", HeadRows(6));
    run_.initialKFromFile = ResultFile("heads.m02", PointRows(" +1.0E+001 +3.000000E-006"));
    ASSERT_EQ(SetInitialConditions(job_), 1);
    // The seed is the second value of the row, 3e-6, and not the 10 before it.
    EXPECT_FLOAT_EQ(GaussStateValue(job_, 1, 0, 3), 3e-6f);

    std::vector<std::string> rows = PointRows(" +1.0E+001 +3.000000E-006");
    // Only the material file changes and the head file stays as it was accepted above, so the
    // refusal comes from this row. The message must quote it whole, leading spaces included.
    rows[2] = "    1    3 +1.0E+001 +0.000000E+000";
    run_.initialKFromFile = ResultFile("zero.m02", rows);
    EXPECT_EQ(SetInitialConditions(job_), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, 1151);
    EXPECT_EQ(Messages().back().extra, rows[2]);
}

}  // namespace
