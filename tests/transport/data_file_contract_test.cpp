// What the transport DEFINE program saves is what the solver and the display read: each saved problem,
// read by the DEFINE reader, the solver's strict reader and the CONTOUR program's reader, gives the same
// mesh, conditions, exit reviews, sides, materials and particles; a damaged file none of them takes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/contour/transport_data_reading.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_job.h"

using namespace vh::definecore;
using namespace vh::transport;
namespace cc = vh::contourcore;

namespace {

class Channel final : public TransportRunChannel {
  public:
    void ShowMessage(int id, std::string_view extra) override {
        shown.push_back(std::to_string(id) + std::string(extra));
    }
    std::vector<std::string> shown;
};

using TransportDataFileContractTest = TransportFileTest;

TEST_F(TransportDataFileContractTest, TheSolverAndTheDisplayReadWhatTheDefineProgramSaves) {
    ASSERT_EQ(LoadTransportDataFile(FixturePath("dam-plume.mrn"), problem, TransportOpenType::OwnFile), 1);
    const std::string path = WorkFolder() + "/saved.mrn";
    ASSERT_EQ(SaveTransportDataFile(path, problem), 1);

    TransportProblem solved;
    TransportRunState run;
    Channel channel;
    const TransportJob job{solved, run, channel};
    solved.dataFilePath = path;
    ASSERT_EQ(ReadTransportDataForSolver(job), 1) << (channel.shown.empty() ? "" : channel.shown[0]);

    cc::ResultProblem shown;
    TransportDisplay display;
    std::string failed;
    ASSERT_EQ(ReadTransportDataForDisplay(shown, display, path, failed), 1) << failed;

    const std::vector<NodeRecord>& nodes = MeshOf(problem.tables).nodes.Slots();
    ASSERT_EQ(nodes.size(), solved.nodes.size());
    ASSERT_EQ(nodes.size(), shown.nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i + 1));
        const ScalarNodeFields& d = ScalarFields(nodes[i]);
        EXPECT_EQ(nodes[i].x, solved.nodes[i].x);
        EXPECT_EQ(nodes[i].z, solved.nodes[i].z);
        EXPECT_EQ(d.boundaryType, solved.nodes[i].boundaryKind);
        EXPECT_EQ(d.boundaryFunction, solved.nodes[i].boundaryFunction);
        EXPECT_EQ(d.review, solved.nodes[i].exitReview);
        EXPECT_EQ(d.boundaryValue, solved.nodes[i].storedValue);
        EXPECT_EQ(nodes[i].y, shown.nodes[i].y);
        EXPECT_EQ(d.boundaryType, shown.nodes[i].boundaryType);
    }
    ASSERT_EQ(MeshOf(problem.tables).elements.Slots().size(), solved.elements.size());
    ASSERT_EQ(MeshOf(problem.tables).elements.Slots().size(), shown.elements.size());
    for (std::size_t i = 0; i < solved.elements.size(); ++i) {
        EXPECT_EQ(MeshOf(problem.tables).elements.Slots()[i].material, shown.elements[i].material) << i;
        EXPECT_EQ(MeshOf(problem.tables).elements.Slots()[i].nodes[0], shown.elements[i].nodes[0]) << i;
    }
    int boundarySides = 0;
    for (const EdgeRecord& e : MeshOf(problem.tables).edges)
        boundarySides += ScalarFields(e).hasBoundary != 0;
    int solverBoundarySides = 0;
    for (const TransportEdge& e : solved.edges) solverBoundarySides += e.hasBoundary != 0;
    EXPECT_EQ(boundarySides, solverBoundarySides);
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), solved.edges.size());
    const std::vector<vh::transport::TransportParticleRecord>& particles =
        Transport(problem).particles.Slots();
    EXPECT_EQ(particles.size(), solved.particles.size());
    EXPECT_EQ(static_cast<int>(particles.size()), display.particleCount);
    EXPECT_EQ(Transport(problem).materials.Count(), static_cast<int>(shown.materials.size()));
}

// Damaged files of one fault each, which one reader or another took before: a row after a section's last
// one, a field deleted or one too many, a node's packed code a digit short, a time row or a segment of
// another number, a byte that is no text after a row's last value. Every reader refuses each.
TEST_F(TransportDataFileContractTest, EveryReaderRefusesEachDamagedFile) {
    const char* const files[] = {
        "material_row_doubled.mrn",
        "material_with_a_field_after.mrn",
        "element_without_thickness.mrn",
        "node_code_a_digit_short.mrn",
        "flux_segment_of_another_section.mrn",
        "time_row_misnumbered.mrn",
        "particle_with_a_control_byte.mrn",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const std::string path = FixturePath(std::string("damaged/") + name);
        TransportProblem solved;
        TransportRunState run;
        Channel channel;
        const TransportJob job{solved, run, channel};
        solved.dataFilePath = path;
        EXPECT_EQ(ReadTransportDataForSolver(job), 0);
        EXPECT_EQ(channel.shown.size(), 1u);

        ProblemState opened = NewTransportProblem();
        EXPECT_EQ(LoadTransportDataFile(path, opened, TransportOpenType::OwnFile), 0);

        cc::ResultProblem shown;
        TransportDisplay display;
        std::string failed;
        EXPECT_EQ(ReadTransportDataForDisplay(shown, display, path, failed), 0);
        EXPECT_FALSE(failed.empty());
        EXPECT_TRUE(shown.elements.empty());
    }
}

}  // namespace
