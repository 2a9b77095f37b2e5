// What Mirren2 writes is what Mirren3 reads: the plume solved by the real Mirren2, every file of each saved
// step read by the transport CONTOUR readers into the nodes' values, and the real Mirren3 printing the
// solved problem with no file refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "tests/programs/mirren2/plume_batch.h"
#include "transport/contour/transport_data_reading.h"
#include "transport/contour/transport_display.h"
#include "transport/contour/transport_step_results.h"

namespace {

using namespace mirren2_test;
namespace cc = vh::contourcore;
namespace tr = vh::transport;

// The concentration of every node row of a concentration file: its second number.
std::vector<float> Concentrations(const std::string& text) {
    std::vector<float> values;
    std::istringstream in(text.substr(text.find("\n=") + 1));
    std::string line;
    std::getline(in, line);  // the rule
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int node = 0;
        float c = 0;
        if (row >> node >> c) values.push_back(c);
    }
    return values;
}

TEST_F(Mirren2Batch, Mirren3ReadsEveryFileOfEveryStepMirren2Writes) {
    const RunOutcome solved = RunPlume(kStartAndWait);
    ASSERT_EQ(solved.exitCode, 0) << testing::PrintToString(solved.lines);

    cc::ResultProblem problem;
    tr::TransportDisplay display;
    std::string failed;
    ASSERT_EQ(tr::ReadTransportDataForDisplay(problem, display, folder_ + "/plume.mrn", failed), 1) << failed;
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        const std::string path = folder_ + Name("plume.c", step);
        problem.steps = {{path, 0, step}};
        FieldOf(problem).loadedStep = -1;
        cc::StepLoadOutcome outcome;
        ASSERT_EQ(tr::LoadTransportStep(problem, display, 0, tr::kAllTransportStepFiles, outcome), 1)
            << outcome.failedLine;
        EXPECT_TRUE(outcome.missingFiles.empty()) << testing::PrintToString(outcome.missingFiles);
        EXPECT_EQ(FieldOf(problem).stepFilesRead, tr::kStepConcentrationFile | tr::kStepPecletCourantFile |
                                                      tr::kStepMassFile | tr::kStepDispersionFile);
        EXPECT_FLOAT_EQ(problem.steps[0].elapsedTime, 86400.0f * static_cast<float>(step));
        const std::vector<float> written = Concentrations(Text(path));
        ASSERT_EQ(written.size(), problem.nodes.size());
        for (std::size_t n = 0; n < written.size(); ++n)
            EXPECT_EQ(problem.nodes[n].primaryValue, written[n]) << n;
    }

    // The program itself: both steps chosen, the drawing printed and saved, no file refused.
    const std::string script =
        "select 606 0\nselect 606 2\nclick \"Add ->\"\nclick OK\n"
        "command 151\nclick OK\ncommand 200\nselect 1139 1\nclick OK\nfile out.pdf\ncommand 104\nquit\n";
    std::ofstream(folder_ + "/contour.script") << script;
    const RunOutcome shown =
        RunCommand("XDG_CONFIG_HOME='" + folder_ +
                   "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=contour.script '" VH_MIRREN3 "' plume.mrn");
    EXPECT_EQ(shown.exitCode, 0) << testing::PrintToString(shown.lines);
    EXPECT_EQ(Text(folder_ + "/out.pdf").substr(0, 5), "%PDF-") << testing::PrintToString(shown.lines);
    // Nothing is told but that the problem has no drawing of its DEFINE program.
    int messages = 0;
    for (const std::string& line : shown.lines) messages += line.rfind("message:", 0) == 0;
    EXPECT_EQ(messages, 1) << testing::PrintToString(shown.lines);
    EXPECT_TRUE(Shows(shown, "Cannot read DEFINE MR2 file.")) << testing::PrintToString(shown.lines);
}

// The particle display of a tracking run: Mirren3 grows the paths over the steps Mirren2 wrote and prints
// them, with no file refused.
TEST_F(Mirren2Batch, Mirren3DrawsTheParticlePathsMirren2Writes) {
    std::string mrn = Text(folder_ + "/plume.mrn");
    const std::string analysis = "     0     1 +9.8070e+000";
    ASSERT_NE(mrn.find(analysis), std::string::npos);
    mrn.replace(mrn.find(analysis), analysis.size(), "     2     1 +9.8070e+000");
    std::ofstream(folder_ + "/plume.mrn", std::ios::binary) << mrn;
    const RunOutcome solved = RunPlume(kStartAndWait);
    ASSERT_EQ(solved.exitCode, 0) << testing::PrintToString(solved.lines);

    const std::string script =
        "select 606 0\nselect 606 2\nclick \"Add ->\"\nclick OK\n"
        "command 151\nclick OK\ncommand 200\nselect 1139 1\nclick OK\nfile out.pdf\ncommand 104\nquit\n";
    std::ofstream(folder_ + "/contour.script") << script;
    const RunOutcome shown =
        RunCommand("XDG_CONFIG_HOME='" + folder_ +
                   "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=contour.script '" VH_MIRREN3 "' plume.mrn");
    EXPECT_EQ(shown.exitCode, 0) << testing::PrintToString(shown.lines);
    EXPECT_EQ(Text(folder_ + "/out.pdf").substr(0, 5), "%PDF-") << testing::PrintToString(shown.lines);
    EXPECT_TRUE(Exists("plume.mr4")) << testing::PrintToString(shown.lines);
    int messages = 0;
    for (const std::string& line : shown.lines) messages += line.rfind("message:", 0) == 0;
    EXPECT_EQ(messages, 1) << testing::PrintToString(shown.lines);
}

}  // namespace
