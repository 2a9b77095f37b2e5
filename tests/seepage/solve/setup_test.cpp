// Set-up before a run: fitted functions (conductivity in log10 K), functions that cannot be used, and the
// starting equation codes.
#include <cctype>

#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::fe;
using namespace vh::linalg;
using namespace vh::seepage;

namespace {

using FunctionSetupTest = SeepageEngineTest;

TEST_F(FunctionSetupTest, ConductivitiesAreFittedAsTheirLogarithms) {
    ASSERT_EQ(Load("strip_quad4.wnd"), 1);
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
    for (const SolverFunctionPoint& point : problem_.conductivityFunctions[0].points) {
        // A conductivity of 1e-5 is stored as its log10, -5, and being constant it has no slope.
        EXPECT_FLOAT_EQ(point.y, -5.0f);
        EXPECT_FLOAT_EQ(point.slope, 0.0f);
    }
    // All six nodes of the strip count, those with a prescribed head included.
    EXPECT_EQ(run_.equationCount, 6);
}

// One way to spoil the strip file: the text in from gives way to the text in to, and the set-up
// must then report messageId.
struct UnusableFunction {
    const char* what;
    const char* from;
    const char* to;
    int messageId;
};

class UnusableFunctionTest : public SeepageEngineTest,
                             public ::testing::WithParamInterface<UnusableFunction> {};

// Each of these would carry NaN or a read past the points into the run; the set-up names the function
// and the run does not start.
TEST_P(UnusableFunctionTest, StopsTheSetUpNamingTheFunction) {
    const UnusableFunction& c = GetParam();
    // Loading still succeeds with the spoiled text, so the refusal has to come from the set-up
    // step below.
    ASSERT_EQ(LoadWithReplacement("strip_quad4.wnd", c.from, c.to), 1);
    EXPECT_EQ(FitFunctionsAndSetNodeCodes(job_), 0);
    // Stops the test here if nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().id, c.messageId);
    EXPECT_EQ(Messages().back().extra, "\nFunction #1");
}

// The first three rows spoil conductivities, the rest boundary functions. Zero or a negative
// number has no finite logarithm to fit. In the third row the only function is renumbered 2 under
// a count of 2, so slot 1, which the material names, stays empty. The two cycling rows end at 0
// and at -10, and the flag row keeps points from 0 to 10 so that only its flag of 2 is wrong. In
// the last, the function has no points and node 1 names it.
const UnusableFunction kUnusableFunctions[] = {
    {"conductivity of zero", " +0.0000e+000 +1.0000e-005", " +0.0000e+000 +0.0000e+000", 1118},
    {"negative conductivity", " +0.0000e+000 +1.0000e-005", " +0.0000e+000 -1.0000e-005", 1118},
    {"material naming an empty conductivity slot", " KFUNCTION      1\r\n     1     3",
     " KFUNCTION      2\r\n     2     3", 1118},
    {"cycling function ending at zero", " BFUNCTION      0",
     " BFUNCTION      1\r\n     1     2     1     0 +0.0000e+000 +1.5000e+000     1\r\n Cycling\r\n"
     " -1.0000e+001 +5.0000e+000\r\n +0.0000e+000 +6.0000e+000",
     1008},
    {"cycling function ending below zero", " BFUNCTION      0",
     " BFUNCTION      1\r\n     1     2     1     0 +0.0000e+000 +1.5000e+000     1\r\n Cycling\r\n"
     " -2.0000e+001 +5.0000e+000\r\n -1.0000e+001 +6.0000e+000",
     1008},
    {"cycle flag neither 0 nor 1", " BFUNCTION      0",
     " BFUNCTION      1\r\n     1     2     1     0 +0.0000e+000 +1.5000e+000     2\r\n Cycling\r\n"
     " +0.0000e+000 +5.0000e+000\r\n +1.0000e+001 +6.0000e+000",
     1008},
    {"head node naming an empty boundary slot",
     " BFUNCTION      0\r\n MFUNCTION      0\r\n NODE           6\r\n"
     "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+001 100000",
     " BFUNCTION      1\r\n     1     0     1     0 +0.0000e+000 +1.5000e+000     0\r\n Empty\r\n"
     " MFUNCTION      0\r\n NODE           6\r\n"
     "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+001 101000",
     1008},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "conductivity of zero" becomes "conductivityofzero". Two descriptions must not differ in spaces
// or punctuation alone.
INSTANTIATE_TEST_SUITE_P(SetUp, UnusableFunctionTest, ::testing::ValuesIn(kUnusableFunctions),
                         [](const ::testing::TestParamInfo<UnusableFunction>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// The same pointless slot as in the last row of the table above, but with no node naming it: being
// empty is an error only once something uses the slot.
TEST_F(FunctionSetupTest, AnEmptyBoundarySlotThatNobodyNamesIsSkipped) {
    ASSERT_EQ(LoadWithReplacement(
                  "strip_quad4.wnd", " BFUNCTION      0",
                  " BFUNCTION      1\r\n     1     0     1     0 +0.0000e+000 +1.5000e+000     0\r\n Empty"),
              1);
    EXPECT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
    EXPECT_TRUE(Messages().empty());
}

// Element 2 of the strip made inactive: nodes 3 and 6 (heads 8 at x = 2) belong to it alone and stay
// unused although they are head nodes; the nodes at x = 0 are prescribed, those at x = 1 free.
TEST_F(FunctionSetupTest, OnlyNodesOfActiveElementsGetEquations) {
    // Adds a second material and its colour entry, raising both counts to 2 to match.
    ASSERT_EQ(
        LoadWithReplacements("strip_quad4.wnd",
                             {{" MATERIAL       1\r\n     1     1     0 +1.0000e+000 +0.0000e+000",
                               " MATERIAL       2\r\n     1     1     0 +1.0000e+000 +0.0000e+000\r\n"
                               "     2     0     0 +1.0000e+000 +0.0000e+000"},
                              {" MATLCOLOR      1\r\n     1   255   255   128",
                               " MATLCOLOR      2\r\n     1   255   255   128\r\n     2   191   255   128"}}),
        1);
    // Index 1 is element 2. The change has to precede the set-up call, which derives the node
    // codes from it.
    problem_.elements[1].material = 2;
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(job_), 1);
    // In node order, x runs 0, 1, 2 and then again 0, 1, 2. Nodes 2 and 5 stay free because
    // element 1 still uses them.
    const std::vector<int32_t> expected = {NODE_PRESCRIBED, NODE_FREE, NODE_UNUSED,
                                           NODE_PRESCRIBED, NODE_FREE, NODE_UNUSED};
    EXPECT_EQ(run_.nodeCodes, expected);

    // Material 1 was the last active one, so without its conductivity function no element is left
    // to give a node an equation. The recomputation must also clear the prescribed and free codes
    // set before, and it still returns 1 when every node ends up unused.
    problem_.materials[0].conductivityFunction = 0;
    EXPECT_EQ(RecomputeNodeCodes(job_), 1);
    EXPECT_EQ(run_.nodeCodes, std::vector<int32_t>(6, NODE_UNUSED));
}

}  // namespace
