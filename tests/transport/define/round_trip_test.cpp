// The transport data file written from a problem of every section against the hand-checked file, read
// back and written again to the same bytes; what the writer closes up and what it refuses to write.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_node_fields.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

using TransportRoundTripTest = TransportFileTest;

// Compares saved bytes with files kept on disk, in both directions. A problem built in memory is
// written and must equal every_section.mrn; that file is then loaded, written again and must come
// out the same. Equal bytes would not show a value read into the wrong field and written back from
// it, so some loaded values are checked by name. The later tests do the same with a larger dam
// mesh, look at the particle numbers, and provoke a refused save.
TEST_F(TransportRoundTripTest, AProblemOfEverySectionSavesAsTheCheckedFileAndReadsBackToTheSameBytes) {
    const std::string fixture = ReadWholeFile(FixturePath("every_section.mrn"));
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(SavedBytes(EverySectionProblem(), WorkFolder()), fixture);

    ASSERT_EQ(LoadTransportDataFile(FixturePath("every_section.mrn"), problem, TransportOpenType::OwnFile),
              1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), fixture);

    const TransportTables& t = Transport(problem);
    EXPECT_EQ(t.settings.transportKind, kTransportParticleTracking);
    EXPECT_EQ(t.settings.trackingDirection, kTransportTrackBackward);
    EXPECT_EQ(t.settings.infiniteElementCount, 1);
    const NodeRecord& n5 = MeshOf(problem.tables).nodes.Slot(5);
    EXPECT_EQ(ScalarFields(n5).boundaryType, kTransportConcentrationNoFlowMass);
    EXPECT_EQ(ScalarFields(n5).boundaryFunction, 3);
    EXPECT_EQ(InitialConditionType(n5), kTransportInitialConcentration);
    EXPECT_FLOAT_EQ(InitialConcentration(n5), 0.75f);
    EXPECT_EQ(ExitReview(MeshOf(problem.tables).nodes.Slot(2)), kTransportExitDispersion);
    EXPECT_FLOAT_EQ(MeshOf(problem.tables).nodes.Slot(3).z, 0.5f);
}

TEST_F(TransportRoundTripTest, AProblemMadeOnTheSeepageDamReadsBackToTheSameBytes) {
    const std::string fixture = ReadWholeFile(FixturePath("dam-plume.mrn"));
    // ReadWholeFile gives an empty string for a file it cannot open, so a missing fixture stops
    // the test here.
    ASSERT_FALSE(fixture.empty());
    ASSERT_EQ(LoadTransportDataFile(FixturePath("dam-plume.mrn"), problem, TransportOpenType::OwnFile), 1);
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), fixture);
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 121);
    EXPECT_EQ(ExitReview(MeshOf(problem.tables).nodes.Slot(112)), kTransportExitDispersion);
}

TEST_F(TransportRoundTripTest, ParticlesInNoElementAreLeftOutAndTheRestNumberedWithoutGaps) {
    ASSERT_EQ(LoadTransportDataFile(FixturePath("every_section.mrn"), problem, TransportOpenType::OwnFile),
              1);
    // EverySectionProblem holds four particle slots: 1 in element 1, an unused one, 3 in no
    // element and 4 in element 2. Its saved form is this file, so particle 4 comes back as number
    // 2, known by its x of 1.5.
    const std::vector<TransportParticleRecord>& particles = Transport(problem).particles.Slots();
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].number, 1);
    EXPECT_EQ(particles[0].element, 1);
    EXPECT_EQ(particles[1].number, 2);
    EXPECT_EQ(particles[1].element, 2);
    EXPECT_FLOAT_EQ(particles[1].x, 1.5f);
}

TEST_F(TransportRoundTripTest, ANodeBoundaryFunctionBeyondTwoDigitsIsRefusedNamingTheNode) {
    ProblemState p = EverySectionProblem();
    // Function n sits at index n - 1, so function 100 needs 100 slots.
    p.tables.functions[2].Slots().resize(100);
    p.tables.functions[2].Slots()[99].number = 100;
    // The message gives 99 as the highest number that can be saved, so 100 is the first one
    // refused.
    ScalarFields(MeshOf(p.tables).nodes.Slot(4)).boundaryFunction = 100;
    const std::string path = WorkFolder() + "/refused.mrn";
    EXPECT_EQ(SaveTransportDataFile(path, p), 0);
    ASSERT_EQ(messages.size(), 1u);
    // Searched for instead of compared whole, because the message goes on with a second line about
    // the limit.
    EXPECT_NE(messages[0].find("Node 4 uses function 100."), std::string::npos) << messages[0];
}

}  // namespace
