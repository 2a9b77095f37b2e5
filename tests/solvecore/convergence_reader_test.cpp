// The convergence graph's reader on damaged files: a row of the step shown whose norm is not a finite
// number, or cannot be read at all, is refused with its line and nothing of the step is drawn; a step or
// iteration number beyond the integers refuses the file; rows of other steps do not stop a step that is
// whole from being shown; a file cut inside its last line (a full disk, or a run still writing it) ends
// before that line.
#include "solvecore/convergence_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/run_channel.h"

namespace convergence_reader_test {
namespace {

using namespace vh::solvecore;

constexpr int kCannotRead = 1153;

class RecordingChannel : public vh::linalg::RunChannel {
  public:
    void ShowMessage(int id, std::string_view text) override { messages.push_back({id, std::string(text)}); }
    struct Message {
        int id;
        std::string text;
    };
    std::vector<Message> messages;
};

const std::string kFile =
    "Title\r\nComments\r\n01/02/26\r\n10:00:00\r\n  \r\n  \r\nConvergence information.\r\n" +
    std::string(77, '=') +
    "\r\n   \r\n"
    " StepNum:     1 ItNum:     1 Vector Norm: 1.500000E+001\r\n"
    " StepNum:     1 ItNum:     2 Vector Norm: 1.400000E+001 %Change:  6.6667E+000 \r\n"
    "   \r\n"
    " StepNum:     2 ItNum:     1 Vector Norm: 1.300000E+001\r\n"
    " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n";

class ConvergenceReaderOnDamagedFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "cnv_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

TEST_F(ConvergenceReaderOnDamagedFiles, TakeOnlyWholeRowsAndNameTheLineOfOneThatIsNot) {
    struct Case {
        const char* name;
        const char* from;  // the part of the whole file damaged, and what it becomes
        const char* to;
        int scanned;  // what the scan and the reading of step 2 return
        int read;
        std::vector<double> norms;
        const char* refusedLine;  // a part of the line the message names; null: no message
    } cases[] = {
        {"whole", "", "", 1, 1, {13, 12}, nullptr},
        {"undefined norm", "1.200000E+001", "nan", 1, 0, {}, "Vector Norm: nan"},
        {"infinite norm", "1.200000E+001", "-inf", 1, 0, {}, "Vector Norm: -inf"},
        {"norm beyond single precision", "1.200000E+001", "1.200000E+039", 1, 0, {}, "1.200000E+039"},
        {"letter for a norm", "1.300000E+001", "x.300000E+001", 1, 0, {}, "x.300000E+001"},
        {"row without its norm",
         " Vector Norm: 1.200000E+001 %Change:  7.6923E+000 ",
         "",
         1,
         0,
         {},
         "ItNum:     2"},
        {"row doubled",
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n",
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n"
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n",
         1,
         0,
         {},
         "ItNum:     2"},
        {"a pass of the step begun again",
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n",
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n"
         " StepNum:     2 ItNum:     1 Vector Norm: 1.100000E+001\r\n",
         1,
         1,
         {13, 12, 11},
         nullptr},
        {"damaged row of another step", "1.400000E+001", "nan", 1, 1, {13, 12}, nullptr},
        {"step beyond the integers",
         "StepNum:     2 ItNum:     2",
         "StepNum: 4294967298 ItNum:     2",
         0,
         0,
         {},
         "4294967298"},
        {"cut inside the last row", "1.200000E+001 %Change:  7.6923E+000 \r\n", "1.2", 1, 1, {13}, nullptr},
        {"cut inside a step's first row",
         " StepNum:     2 ItNum:     1 Vector Norm: 1.300000E+001\r\n"
         " StepNum:     2 ItNum:     2 Vector Norm: 1.200000E+001 %Change:  7.6923E+000 \r\n",
         " StepNum:     2 ItNum:     1 Vector No",
         1,
         1,
         {},
         nullptr},
        {"iteration beyond the integers",
         "ItNum:     1 Vector Norm: 1.3",
         "ItNum: 99999999999999999999 Vector Norm: 1.3",
         0,
         0,
         {},
         "99999999999999999999"},
    };
    const std::string path = folder_ + "/problem.cnv";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = kFile;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        std::ofstream(path, std::ios::binary) << text;

        RecordingChannel channel;
        ConvergenceFileIndex index;
        ASSERT_EQ(ScanConvergenceFile(channel, path, ConvergenceFileKind::TimeSteps, 10, index), c.scanned);
        if (c.scanned) {
            std::vector<double> iterations;
            ConvergenceSeriesValues norms;
            EXPECT_EQ(ReadConvergenceGraphData(channel, path, ConvergenceFileKind::TimeSteps, index, 2,
                                               iterations, norms),
                      c.read);
            EXPECT_EQ(norms[0], c.norms);
            EXPECT_EQ(iterations.size(), c.norms.size());
        }
        if (!c.refusedLine) {
            EXPECT_TRUE(channel.messages.empty());
            continue;
        }
        ASSERT_EQ(channel.messages.size(), 1u);
        EXPECT_EQ(channel.messages[0].id, kCannotRead);
        EXPECT_NE(channel.messages[0].text.find(c.refusedLine), std::string::npos)
            << channel.messages[0].text;
    }
}

}  // namespace
}  // namespace convergence_reader_test
