// Transport files of versions 2 and 3: no FILEINFO or no description lines, the older NODE rows with
// their exits turned into nodal mass fluxes with a review, the particles in groups, and the message about
// the functions of a file before version 3.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_node_fields.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

using TransportOldVersionTest = TransportFileTest;

std::string OldFile(bool version3) {
    std::vector<std::string> lines;
    if (version3) lines = {" FILEINFO", " MIRREN 3.00"};
    const std::vector<std::string> rest = {
        " TITLE",
        " Old plume",
        " ",
        " 96/01/02",
        " 08:00:00",
        " ANALYSIS",
        "     0     1 +9.8070e+000     1     0",
        " CONVERGE",
        "    10 +5.0000e+000",
        " CTIME          0 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1",
        " MATERIAL       1",
        "     1     0     0 +1.0000e+000 +1.0000e-001 +0.0000e+000 +0.0000e+000",
        " DFUNCTION      0",
        " SFUNCTION      0",
        " BFUNCTION      1",
        "     1     2     2 +0.0000e+000 +1.5000e+000     0"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    if (version3) lines.push_back(" Release");
    const std::vector<std::string> mesh = {
        " +0.0000e+000 +1.0000e+000",
        " +1.0000e+000 +2.0000e+000",
        " NODE           4",
        "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +7.0000e+000 +0.0000e+000 501",
        "     2 +1.0000e+000 +0.0000e+000 +0.0000e+000 +3.0000e+000 +0.0000e+000 600",
        "     3 +1.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 100",
        "     4 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000",
        " ELEMENT        1",
        "     1     1     2     3     4     0     0     0     0     1     4 +1.0000e+000",
        " PARTICLE       2     3",
        "     1     1     2",
        " +2.5000e-001 +2.5000e-001",
        " +5.0000e-001 +5.0000e-001",
        "     2     7     1",
        " +9.0000e+000 +9.0000e+000",
        " POLE           0",
        " FLUX           0"};
    lines.insert(lines.end(), mesh.begin(), mesh.end());
    return JoinLines(lines);
}

TEST_F(TransportOldVersionTest, OlderFilesReadWithTheirFixUps) {
    struct Case {
        bool version3;
        bool functionsMessage;
        const char* description;
    };
    for (const Case& c : {Case{false, true, ""}, Case{true, false, "Release"}}) {
        messages.clear();
        problem = NewTransportProblem();
        ASSERT_EQ(LoadTransportDataFile(WorkFile("old.mrn", OldFile(c.version3)), problem,
                                        TransportOpenType::OwnFile),
                  1)
            << c.version3;
        EXPECT_EQ(messages.size(), c.functionsMessage ? 1u : 0u);
        if (c.functionsMessage && !messages.empty()) {
            EXPECT_EQ(messages[0], kEarlierFunctions);
        }
        EXPECT_EQ(problem.tables.functions[2].Slot(1).description, c.description);
        const auto& nodes = MeshOf(problem.tables).nodes;
        // Type 5 and 6 became Qm of 0 with their review; before version 3 a node of a boundary function
        // takes the function's kind.
        EXPECT_EQ(ScalarFields(nodes.Slot(1)).boundaryType, kTransportNodalMassFlux);
        EXPECT_EQ(ExitReview(nodes.Slot(1)), kTransportExitNoDispersion);
        EXPECT_FLOAT_EQ(ScalarFields(nodes.Slot(1)).boundaryValue, 0.0f);
        EXPECT_EQ(ScalarFields(nodes.Slot(2)).boundaryType, kTransportNodalMassFlux);
        EXPECT_EQ(ExitReview(nodes.Slot(2)), kTransportExitDispersion);
        EXPECT_EQ(InitialConditionType(nodes.Slot(3)), 0);
        // The material without its seepage function takes its diffusion function's place: null.
        EXPECT_FALSE(Transport(problem).MaterialIsActive(1));
        // The group in an element beyond the mesh adds none; particles make it a tracking problem.
        const auto& particles = Transport(problem).particles.Slots();
        ASSERT_EQ(particles.size(), 2u);
        EXPECT_EQ(particles[1].number, 2);
        EXPECT_EQ(particles[1].element, 1);
        EXPECT_EQ(Transport(problem).settings.transportKind, kTransportParticleTracking);
        EXPECT_EQ(MeshOf(problem.tables).edges.size(), 4u);
    }
}

TEST_F(TransportOldVersionTest, AParticleSectionBeforeTheElementsIsPassedOver) {
    std::vector<std::string> lines = LinesOf(OldFile(true));
    // The particles moved up before the nodes.
    std::vector<std::string> particles(lines.end() - 8, lines.end() - 2);
    lines.erase(lines.end() - 8, lines.end() - 2);
    lines.insert(lines.begin() + 21, particles.begin(), particles.end());
    ASSERT_EQ(
        LoadTransportDataFile(WorkFile("early.mrn", JoinLines(lines)), problem, TransportOpenType::OwnFile),
        1);
    EXPECT_TRUE(Transport(problem).particles.Slots().empty());
}

}  // namespace
