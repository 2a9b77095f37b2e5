// The mass crossing a flux section: the chords found through a strip's elements and the sums of a uniform
// and a linear concentration against the water's flux and Fick's law.
#include <gtest/gtest.h>

#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_flux_sections.h"
#include "transport/solve/transport_run.h"

namespace vh::transport::test {
namespace {

struct SectionRun {
    explicit SectionRun(double gradient) {
        Strip s;
        s.columns = EvenColumns(1.0, 0.1);
        s.height = 0.1;
        s.inlet = false;
        s.steps = 1;
        problem = MakeStripProblem(s);
        for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
            const double c = 1 + gradient * problem.nodes[i].x;
            problem.concentrations[i] = {c, c, 0};
        }
        TransportFluxSection section;
        section.lines.push_back({0.55f, -0.5f, 0.55f, 0.5f});  // across the strip, upwards
        problem.fluxSections.push_back(section);
        channel.active.store(true);
        EXPECT_EQ(FitTransportFunctionsAndSetNodeCodes(job), 1);
        EXPECT_EQ(PrepareTransportRun(job), 1);
        UniformFlow flow = FlowOf(s, problem);
        float flowTime = 0;
        flow.Load(job, 0, flowTime);
        run.currentStep = 1;
    }
    TransportProblem problem;
    TransportRunState run;
    RecordingChannel channel;
    TransportJob job{problem, run, channel};
};

TEST(TransportFluxSections, TheWaterCarriesAUniformConcentrationAndDispersionFollowsTheGradient) {
    for (const double gradient : {0.0, -0.4}) {
        SCOPED_TRACE(gradient);
        SectionRun r(gradient);
        ASSERT_EQ(r.run.fluxTallies.size(), 1u);
        ASSERT_EQ(r.run.fluxTallies[0].crossings.size(), 1u);
        EXPECT_EQ(r.run.fluxTallies[0].crossings[0].element, 6);
        ASSERT_EQ(ComputeTransportFluxSectionSums(r.job), 1);
        const TransportFluxTally& t = r.run.fluxTallies[0];
        // q h c at the section, and theta D (-dc/dx) h: v' = 1, theta = 0.25, D = alphaL v' = 0.1, h = 0.1.
        const double c = 1 + gradient * 0.55;
        EXPECT_NEAR(t.advection, 0.25 * 0.1 * c, 1e-6);
        EXPECT_NEAR(t.dispersion, 0.25 * 0.1 * -gradient * 0.1, 1e-6);
        EXPECT_EQ(t.stored, 0.0f);
        EXPECT_EQ(t.decayed, 0.0f);
    }
}

}  // namespace
}  // namespace vh::transport::test

namespace vh::transport::test {
namespace {

// Mass that stays behind a section which carries mass forward is reported with its sign turned; an element
// of a null material reports nothing.
TEST(TransportFluxSections, StorageBehindAForwardFlowAndNullElements) {
    SectionRun r(0);
    for (NodeConcentration& c : r.problem.concentrations) c.previous = 0.5;  // the strip filled in the step
    ASSERT_EQ(ComputeTransportFluxSectionSums(r.job), 1);
    const TransportFluxCrossing& crossing = r.run.fluxTallies[0].crossings[0];
    EXPECT_GT(crossing.advection, 0);
    EXPECT_LT(crossing.stored, 0);

    r.problem.materials.push_back(TransportMaterial{});
    r.problem.elements[5].material = 2;
    ASSERT_EQ(ComputeTransportFluxSectionSums(r.job), 1);
    EXPECT_EQ(r.run.fluxTallies[0].advection, 0.0f);
    EXPECT_EQ(r.run.fluxTallies[0].stored, 0.0f);
}

}  // namespace
}  // namespace vh::transport::test
