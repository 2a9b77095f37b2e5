// The chords and node sides a flux section gives on the 4-node strip (element 1 spans x 0 to 1, element 2
// x 1 to 2, both y 0 to 1).
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::seepage;

namespace {

class FluxSectionCuttingTest : public SeepageEngineTest {
  protected:
    void LoadWithSection(std::vector<FluxSectionLine> lines) {
        ASSERT_EQ(Load("strip_quad4.wnd"), 1);
        problem_.fluxSections.assign(1, SolverFluxSection{});
        problem_.fluxSections[0].lines = std::move(lines);
        problem_.fluxSectionTotals.assign(1, FluxSectionTotals{});
        ASSERT_EQ(BuildFluxSectionSegments(job_), 1);
    }
    const std::vector<FluxSegment>& Segments() const { return problem_.fluxSectionTotals[0].segments; }
};

TEST_F(FluxSectionCuttingTest, NodesFallLeftOrRightOfTheChord) {
    LoadWithSection({{0.3f, -0.5f, 0.3f, 1.5f}});
    ASSERT_EQ(Segments().size(), 1u);
    const FluxSegment& s = Segments()[0];
    EXPECT_EQ(s.element, 1);
    EXPECT_FLOAT_EQ(s.ya, 0);  // nearer the line's start
    EXPECT_FLOAT_EQ(s.yb, 1);
    // Element 1's slots hold nodes 5 (1, 1), 4 (0, 1), 1 (0, 0), 2 (1, 0).
    EXPECT_EQ(std::vector<int>(s.leftNodes, s.leftNodes + 8), (std::vector<int>{0, 4, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(s.rightNodes, s.rightNodes + 8), (std::vector<int>{5, 0, 0, 2, 0, 0, 0, 0}));
}

// Down from below the strip, then right along y = 0.5 to end inside element 2: element 1 gets the chord
// from the entry to the exit, element 2 (one crossing) none.
TEST_F(FluxSectionCuttingTest, ABendInsideAnElementGivesOneChordAndAnEndGivesNone) {
    LoadWithSection({{0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.5f, 0.5f}});
    ASSERT_EQ(Segments().size(), 1u);
    const FluxSegment& s = Segments()[0];
    EXPECT_EQ(s.element, 1);
    EXPECT_FLOAT_EQ(s.xa, 0.5f);
    EXPECT_FLOAT_EQ(s.ya, 0.0f);
    EXPECT_FLOAT_EQ(s.xb, 1.0f);
    EXPECT_FLOAT_EQ(s.yb, 0.5f);
    EXPECT_EQ(problem_.fluxSectionTotals[0].segmentCount, 1);
}

// A closed section starting inside element 1: its chord runs from the last line's crossing into the
// first line's.
TEST_F(FluxSectionCuttingTest, AClosedSectionRunsFromItsLastLineIntoItsFirst) {
    LoadWithSection({{0.5f, 0.5f, 1.5f, 0.5f}, {1.5f, 0.5f, 1.5f, 2.0f}, {1.5f, 2.0f, 0.5f, 0.5f}});
    ASSERT_FALSE(Segments().empty());
    const FluxSegment& s = Segments()[0];
    EXPECT_EQ(s.element, 1);
    EXPECT_NEAR(s.xa, 0.8333333f, 1e-6f);
    EXPECT_FLOAT_EQ(s.ya, 1.0f);
    EXPECT_FLOAT_EQ(s.xb, 1.0f);
    EXPECT_FLOAT_EQ(s.yb, 0.5f);
}

// Through corner node 2 at (1, 0): both edges of the corner meet the line there, so each element's chord
// has zero length, every node counts as left and no flux is reported.
TEST_F(FluxSectionCuttingTest, ALineThroughACornerGivesAnEmptyChord) {
    LoadWithSection({{0.5f, -0.5f, 1.5f, 0.5f}});
    ASSERT_EQ(Segments().size(), 2u);
    for (const FluxSegment& s : Segments()) {
        EXPECT_FLOAT_EQ(s.xa, s.xb);
        EXPECT_FLOAT_EQ(s.ya, s.yb);
        for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(s.rightNodes[slot], 0);
    }
    for (NodeHeadRecord& heads : problem_.nodeHeads) heads.head = 3;
    problem_.nodeHeads[0].head = 5;
    run_.gaussOffsets = {0, 4};
    run_.gaussState.assign(32, 1e-5f);
    ASSERT_EQ(ComputeFluxSectionFluxes(job_), 1);
    EXPECT_EQ(problem_.fluxSectionTotals[0].seepage, 0.0f);
}

}  // namespace
