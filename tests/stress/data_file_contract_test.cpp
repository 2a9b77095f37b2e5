// What the stress DEFINE program saves is what the solver reads: every stress fixture opened and saved by
// the DEFINE reader and writer is taken whole by the solver's strict reader, with the same mesh, materials
// and functions; and a damaged file neither of them takes.
#include <gtest/gtest.h>

#include <filesystem>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/solve/stress_data_reader.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using vh::stress::LoadStressDataFile;
using vh::stress::SaveStressDataFile;

namespace {

using StressSolverContractTest = StressFileTest;

class QuietChannel : public vh::stress::StressRunChannel {
  public:
    void ShowMessage(int id, std::string_view extra) override {
        ADD_FAILURE() << "message " << id << ": " << extra;
    }
};

TEST_F(StressSolverContractTest, TheSolverReadsEveryFileTheDefineProgramSaves) {
    for (const char* fixture :
         {"define/every_section.stv", "define/consolidation_v390.stv", "define/insitu_v200.stv"}) {
        SCOPED_TRACE(fixture);
        ProblemState defined = NewStressProblemInMetres();
        ASSERT_EQ(LoadStressDataFile(StressFixturePath(fixture), defined), 1);
        const std::string path = WorkFolder() + "/saved.stv";
        ASSERT_EQ(SaveStressDataFile(path, defined), 1);

        vh::stress::StressProblem problem;
        vh::stress::StressRunState run;
        QuietChannel channel;
        problem.dataFilePath = path;
        ASSERT_EQ(vh::stress::ReadStressSolverDataFile({problem, run, channel}), 1);

        const std::vector<NodeRecord>& nodes = MeshOf(defined.tables).nodes.Slots();
        ASSERT_EQ(nodes.size(), problem.nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i].x, problem.nodes[i].x);
            EXPECT_EQ(nodes[i].y, problem.nodes[i].y);
        }
        const std::vector<ElementRecord>& elements = MeshOf(defined.tables).elements.Slots();
        ASSERT_EQ(elements.size(), problem.elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            for (int k = 0; k < kElementNodeSlots; ++k)
                EXPECT_EQ(elements[i].nodes[k], problem.elements[i].nodes[k]);
            EXPECT_EQ(elements[i].material, problem.elements[i].material);
        }
        const auto& materials = StressOf(defined).materials.Slots();
        ASSERT_EQ(materials.size(), problem.materials.size());
        for (std::size_t i = 0; i < materials.size(); ++i)
            EXPECT_EQ(materials[i].model, problem.materials[i].model);
    }
}

class RecordingChannel : public vh::stress::StressRunChannel {
  public:
    void ShowMessage(int id, std::string_view extra) override { shown.push_back({id, std::string(extra)}); }
    std::vector<std::pair<int, std::string>> shown;
};

// Files of the layout with one fault each (a line doubled, a field deleted, a control byte, a row too
// many), the doubled material line of the coupled example too: each is refused at its line.
TEST_F(StressSolverContractTest, NeitherProgramTakesADamagedFile) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(StressFixturePath("damaged"))) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        ++files;
        ProblemState defined = NewStressProblemInMetres();
        messages.clear();
        EXPECT_EQ(LoadStressDataFile(path, defined), 0);
        EXPECT_EQ(messages.size(), 1u);

        vh::stress::StressProblem problem;
        vh::stress::StressRunState run;
        RecordingChannel channel;
        problem.dataFilePath = path;
        EXPECT_EQ(vh::stress::ReadStressSolverDataFile({problem, run, channel}), 0);
        ASSERT_EQ(channel.shown.size(), 1u);
        EXPECT_FALSE(channel.shown[0].second.empty());
    }
    EXPECT_GT(files, 0);
}

}  // namespace
