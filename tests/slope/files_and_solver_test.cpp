// What the slope DEFINE program saves is what the slope solver reads: every file the data-file writer
// produces from the fixtures and examples is taken by the solver's reader without a message, and the
// solver program solves the homogeneous example, read and written again, to the factor the original gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "slope/solve/data_file_reader.h"
#include "testsupport/solver_batch.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope {
namespace {

class RecordedSink : public SlopeMessageSink {
  public:
    void ShowMessage(int stringId, std::string_view extra) override {
        messages.push_back(std::to_string(stringId) + " " + std::string(extra));
    }
    void ShowBox(std::string_view text, std::string_view) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

class FilesAndSolverTest : public vh::test::SolverBatch {
  protected:
    void SetUp() override {
        vh::test::SolverBatch::SetUp();
        vh::SetActiveStringTable(&g_bravik1StringTable);
    }
    void TearDown() override {
        vh::SetActiveStringTable(nullptr);
        vh::test::SolverBatch::TearDown();
    }

    // Reads `source` as the DEFINE program opens it and saves it as `name` in the test's folder.
    std::string Rewritten(const std::string& source, const std::string& name) {
        SlopeProblem problem;
        NewSlopeProblem(problem, vh::framework::kUnitsMetres);
        problem.dataFilePath = source;
        EXPECT_EQ(LoadSlopeDataFile(problem, vh::framework::kUnitsMetres), 1) << source;
        const std::string path = folder_ + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        {
            vh::framework::FileWriter writer(fd);
            EXPECT_EQ(WriteSlopeDataFile(writer, problem), 1);
            EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
        }
        ::close(fd);
        return path;
    }
};

const char* const kSources[] = {
    VH_FIXTURES "/slope_define/every_section.brv",
    VH_SLOPE_EXAMPLES "/homogeneous.brv",
    VH_SLOPE_EXAMPLES "/clay-circle.brv",
    VH_SLOPE_EXAMPLES "/dam-shoulder.brv",
};

TEST_F(FilesAndSolverTest, TheSolverReadsEveryFileTheWriterSaves) {
    for (const char* source : kSources) {
        SlopeSolverProblem problem;
        ResetSolverProblem(problem);
        problem.dataFilePath = Rewritten(source, "saved.brv");
        RecordedSink sink;
        EXPECT_EQ(ReadSlopeDataFile(problem, kReadProblem, sink), 1) << source;
        EXPECT_TRUE(sink.messages.empty()) << source << ": " << sink.messages.front();
    }
}

#ifdef VH_BRAVIK2
// The least Bishop factor of a factor-of-safety file's summary.
std::optional<float> BishopFactor(const std::string& path) {
    std::ifstream in(path);
    bool next = false;
    for (std::string line; std::getline(in, line);) {
        if (next) {
            const std::size_t end = line.find("=F.S.");
            if (end == std::string::npos) return std::nullopt;
            const std::size_t start = line.find_last_of(' ', end) + 1;
            return std::stof(line.substr(start, end - start));
        }
        next = line.find("BISHOP SIMPLIFIED METHOD") != std::string::npos;
    }
    return std::nullopt;
}

// The homogeneous slope's factor as the original file gives it (the solver's own example test).
TEST_F(FilesAndSolverTest, TheSolverProgramSolvesTheRewrittenHomogeneousSlope) {
    const std::string data = Rewritten(VH_SLOPE_EXAMPLES "/homogeneous.brv", "homogeneous.brv");
    const vh::test::RunOutcome run = RunSolver(VH_BRAVIK2, data, "click 234\nwait run-end\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::optional<float> bishop = BishopFactor(folder_ + "/homogeneous.fac");
    ASSERT_TRUE(bishop);
    EXPECT_NEAR(*bishop, 0.985f, 0.0015f);
}
#endif

}  // namespace
}  // namespace vh::slope
