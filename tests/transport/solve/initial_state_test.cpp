// The state a run starts from: a chosen concentration file matched node by node, the seepage heads of the
// initial time, or the nodes' elevations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/seepage_result_rows.h"
#include "platform/base/fixed_row.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/files/transport_result_layouts.h"
#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"

namespace vh::transport::test {
namespace {

// Feeds result files, whole and damaged, to ReadTransportInitialConditions and checks the state it
// leaves or the message it sends. Start prepares a strip of six nodes and two elements, the rows
// come from the program's own formatters, and Table sets the heading lines before them, down to
// the rule of equal signs. Start::Write puts the text on disk and InitialStateChoice points the
// reader to it. A good file returns 1 and fills the problem's nodes, concentrations or particles;
// a refused one returns 0 with exactly one message on the recording channel.
std::string Table(const std::string& titles, const std::string& rows) {
    return "title\r\ncomments\r\ndate\r\ntime\r\n5   +5.0000E+000  = Step Number, Elapsed time\r\n   \r\n" +
           titles + "\r\n" + std::string(80, '=') + "\r\n" + rows;
}

// Node n gets concentration 0.1 n, mass flux -0.5, summed mass 2 n, head 10 and water flux 0.25,
// so a value shows which row it came from. A nonzero swapped exchanges that node with the next: 6
// nodes with swapped 3 are numbered 1, 2, 4, 3, 5, 6.
std::string ConcentrationRows(int nodes, int swapped = 0) {
    vh::FixedRow row;
    std::string rows;
    for (int i = 1; i <= nodes; ++i) {
        // The second test needs its check on swapped: with swapped 0, the first row would
        // otherwise match swapped + 1 and be numbered 0.
        const int node = i == swapped ? i + 1 : i == swapped + 1 && swapped ? i - 1 : i;
        rows += std::string(
                    FormatTransportConcentrationRow(row, {node, 0.1 * node, -0.5, 2.0 * node, 10, 0.25})) +
                "\r\n";
    }
    return rows;
}

// A prepared job for one read, with its own recording channel. Tests build a fresh one for each
// case, so messages and state do not carry over from the case before.
struct Start {
    Start() {
        Strip s;
        s.columns = {0, 1, 2};
        s.height = 1;
        problem = MakeStripProblem(s);
        // The analysis kind picks the heads file that is looked for: .hin for transient seepage
        // here, .h00 once a test sets it to steady.
        problem.seepage.analysisKind = kTransientSeepage;
        channel.active.store(true);
        EXPECT_EQ(FitTransportFunctionsAndSetNodeCodes(job), 1);
        EXPECT_EQ(PrepareTransportRun(job), 1);
        // A path prefix to which Write adds the extension. The process id and the test's name keep
        // runs side by side from writing the same file.
        folder = ::testing::TempDir() + "start_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    std::string Write(const std::string& extension, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned. Binary mode keeps the \r\n line ends as they are, and an
        // earlier file of the same name is replaced.
        std::ofstream(folder + extension, std::ios::binary) << text;
        return folder + extension;
    }
    TransportProblem problem;
    TransportRunState run;
    RecordingChannel channel;
    TransportJob job{problem, run, channel};
    std::string folder;
};

TEST(TransportInitialState, AChosenConcentrationFileGivesEveryNodesStart) {
    for (const bool useSumMass : {false, true}) {
        SCOPED_TRACE(useSumMass);
        Start s;
        InitialStateChoice choice;
        choice.concentrationFile = s.Write(".c05", Table("Node#  Concentration", ConcentrationRows(6)));
        choice.useSumMass = useSumMass;
        ASSERT_EQ(ReadTransportInitialConditions(s.job, choice), 1);
        EXPECT_DOUBLE_EQ(s.problem.concentrations[2].current, 0.3);
        EXPECT_DOUBLE_EQ(s.problem.concentrations[2].previous, 0.3);
        // Node 3's row holds 2 * 3 = 6. The summed mass is taken up only on request, while
        // concentration, fluxes and head are read either way.
        EXPECT_DOUBLE_EQ(s.problem.concentrations[2].sumMass, useSumMass ? 6.0 : 0.0);
        EXPECT_DOUBLE_EQ(s.run.massFlux[2], -0.5);
        EXPECT_FLOAT_EQ(s.problem.nodes[2].totalHead, 10);
        EXPECT_FLOAT_EQ(s.problem.nodes[2].waterFlux, 0.25f);
    }
}

TEST(TransportInitialState, AConcentrationFileOfAnotherMeshIsRefused) {
    struct Case {
        const char* name;
        std::string rows;
        int message;
    };
    // The strip has six nodes, so 7 and 5 rows miss the count. The swapped rows have the right
    // count, and only their node numbers give them away. The last case reaches node 6 but has no
    // value after the number, so it is told as unreadable and not as a mismatch.
    const Case cases[] = {
        {"a node more", ConcentrationRows(7), kMsgConcentrationFileMismatch},
        {"a node fewer", ConcentrationRows(5), kMsgConcentrationFileMismatch},
        {"nodes out of order", ConcentrationRows(6, 3), kMsgConcentrationFileMismatch},
        {"a row without its concentration", ConcentrationRows(5) + "    6\r\n",
         kMsgCannotReadConcentrationFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start s;
        InitialStateChoice choice;
        choice.concentrationFile = s.Write(".c05", Table("Node#  Concentration", c.rows));
        EXPECT_EQ(ReadTransportInitialConditions(s.job, choice), 0);
        ASSERT_EQ(s.channel.messages.size(), 1u);
        EXPECT_EQ(s.channel.messages[0].id, c.message);
    }
}

TEST(TransportInitialState, TheSeepageHeadsOfTheInitialTimeElseTheElevations) {
    Start s;
    InitialStateChoice choice;
    // No concentration file is chosen, so the reader turns to the seepage heads, whose file name
    // is the data path with its extension replaced.
    choice.seepageDataPath = s.folder + ".wnd";
    // The first read has to find no heads file, which is what makes it fall back on the
    // elevations.
    std::remove((s.folder + ".hin").c_str());
    ASSERT_EQ(ReadTransportInitialConditions(s.job, choice), 1);
    EXPECT_FLOAT_EQ(s.problem.nodes[1].totalHead, 1);  // node 2 stands 1 high
    vh::FixedRow row;
    std::string rows;
    for (int n = 1; n <= 6; ++n)
        rows += std::string(vh::framework::SeepageHeadRow(row, n, 20 + n, 0, 0)) + "\r\n";
    s.Write(".hin", Table("Node#  Head           Flux(Q)        Sum_Volume", rows));
    // The same job reads again now that the file exists: node 2's head goes from its elevation 1
    // to 20 + 2 = 22.
    ASSERT_EQ(ReadTransportInitialConditions(s.job, choice), 1);
    EXPECT_FLOAT_EQ(s.problem.nodes[1].totalHead, 22);
}

// The initial heads' rows as written, or refused with the line and the file: a row that lost its head would
// take the water flux for it, a byte inside a head would cut the number short.
TEST(TransportInitialState, AnInitialHeadRowThatIsNotWholeIsRefused) {
    vh::FixedRow row;
    std::string rows;
    for (int n = 1; n <= 6; ++n)
        rows += std::string(vh::framework::SeepageHeadRow(row, n, 20 + n, n == 3 ? 0.5 : 0, 0)) + "\r\n";
    // Formatted with the same values as row 3 in the loop, so that the search below finds it in
    // the text; change one and the other has to follow.
    const std::string third(vh::framework::SeepageHeadRow(row, 3, 23, 0.5, 0));
    // In turn: the 15 characters of the head column cut out, which would move the flux 0.5 into
    // its place; a control byte inside the head; the last value missing; and characters added
    // after the row's end. The second literal is split because a hex escape takes in every hex
    // digit that follows, and the zeros would become part of it.
    const std::string cases[] = {third.substr(0, 5) + third.substr(20),
                                 "    3 +2.3\x01"
                                 "00000E+001",
                                 "    3 +2.300000E+001 +5.000000E-001", third + "+1"};
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        Start s;
        s.problem.seepage.analysisKind = kSteadySeepage;
        InitialStateChoice choice;
        choice.seepageDataPath = s.folder + ".wnd";
        std::string text = rows;
        text.replace(text.find(third), third.size(), damaged);
        const std::string path =
            s.Write(".h00", Table("Node#  Head           Flux(Q)        Sum_Volume", text));
        EXPECT_EQ(ReadTransportInitialConditions(s.job, choice), 0);
        ASSERT_EQ(s.channel.messages.size(), 1u);
        EXPECT_EQ(s.channel.messages[0].id, kMsgCannotReadHeadFile);
        // The message carries the damaged row exactly as it stands in the file, then the path on a
        // line of its own.
        EXPECT_EQ(s.channel.messages[0].extra, damaged + "\n" + path);
    }
}

// A tracking run taken up at a later step: each particle's block in the particle file of the step before,
// its rows matched by particle and point number, the last row where the particle stood.
TEST(TransportInitialState, ParticlesGoOnFromTheLastPointOfTheirBlocks) {
    using Row = TransportParticleRow;
    struct Case {
        const char* name;
        std::vector<Row> rows;
        bool read;
    };
    // A row holds particle, point, points in the block, x, y, element, elapsed time, distance and
    // speed. A block is whole when its points run from 1 to the stated count, all under one
    // particle and one count. The refused cases break one of these rules each, or bring a third
    // particle to a problem of two.
    const Case cases[] = {
        {"every block whole",
         {{1, 1, 2, 0.5, 0.5, 1, 0, 0, 0},
          {1, 2, 2, 0.75, 0.5, 1, 5, 0.25, 0},
          {2, 1, 2, 1.5, 0.5, 2, 0, 0, 0},
          {2, 2, 2, 1.75, 0.25, 2, 5, 0.3, 0}},
         true},
        {"a block that repeats a point",
         {{1, 1, 3, 0.5, 0.5, 1, 0, 0, 0},
          {1, 1, 3, 0.5, 0.5, 1, 0, 0, 0},
          {1, 3, 3, 0.75, 0.5, 1, 5, 0.25, 0},
          {2, 1, 1, 1.75, 0.25, 2, 5, 0.3, 0}},
         false},
        {"a row of another particle inside a block",
         {{1, 1, 3, 0.5, 0.5, 1, 0, 0, 0},
          {2, 2, 3, 0.6, 0.5, 1, 2, 0.1, 0},
          {1, 3, 3, 0.75, 0.5, 1, 5, 0.25, 0},
          {2, 1, 1, 1.75, 0.25, 2, 5, 0.3, 0}},
         false},
        {"a particle more than the problem has",
         {{1, 1, 1, 0.75, 0.5, 1, 5, 0.25, 0},
          {2, 1, 1, 1.75, 0.25, 2, 5, 0.3, 0},
          {3, 1, 1, 1.5, 0.5, 2, 5, 0.3, 0}},
         false},
        {"a block whose point count changes",
         {{1, 1, 2, 0.5, 0.5, 1, 0, 0, 0},
          {1, 3, 3, 0.75, 0.5, 1, 5, 0.25, 0},
          {2, 1, 1, 1.75, 0.25, 2, 5, 0.3, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start s;
        s.problem.analysisKind = kParticleTracking;
        s.problem.particles.resize(2);
        // Starting at step 6 makes this a continued run, which takes its particles from the file
        // of step 5.
        s.run.startStep = 6;
        vh::FixedRow row;
        std::string rows;
        for (const Row& r : c.rows) rows += std::string(FormatTransportParticleRow(row, r)) + "\r\n";
        InitialStateChoice choice;
        choice.particleFile = s.Write(".p05", Table("Particle#  Point#", rows));
        EXPECT_EQ(ReadTransportInitialConditions(s.job, choice), c.read ? 1 : 0);
        if (!c.read) {
            ASSERT_EQ(s.channel.messages.size(), 1u);
            EXPECT_EQ(s.channel.messages[0].id, kMsgParticleCountDiffers);
            // A refused file leaves no positions to compare.
            continue;
        }
        // Particle 2 stands at the last row of its block, (1.75, 0.25), and not at its first,
        // (1.5, 0.5).
        EXPECT_DOUBLE_EQ(s.problem.particles[1].x, 1.75);
        EXPECT_DOUBLE_EQ(s.problem.particles[1].y, 0.25);
        EXPECT_EQ(s.problem.particles[1].element, 2);
        EXPECT_DOUBLE_EQ(s.problem.particles[1].elapsedTime, 5);
        EXPECT_DOUBLE_EQ(s.problem.particles[1].distance, 0.3);
    }
}

// A particle row that does not read is told as the particle file's, with its line: cut inside the last
// number's exponent (every value still reads, but the line has no end), short of values, or not a number.
TEST(TransportInitialState, AParticleRowThatDoesNotReadIsToldWithItsLine) {
    vh::FixedRow row;
    // Point 1 of 1 is a whole block by itself, so a refusal below comes from reading the row and
    // not from matching blocks.
    const std::string whole(FormatTransportParticleRow(row, {1, 1, 1, 0.75, 0.5, 1, 5, 0.25, 0}));
    struct Case {
        const char* name;
        std::string text;
    };
    // The offsets 40, 70 and 84 rest on the row's fixed column widths and have to move with them
    // if the layout changes. The first case has no line end either, which is what tells it from a
    // shorter but valid number.
    const Case cases[] = {
        {"cut inside its last number", whole.substr(0, whole.size() - 2)},
        {"short of values", "    1    1    1  7.5000E-001  5.0000E-001  1  5.0000E+000\r\n"},
        {"a value no number", "    1    1    1  7.5000E-001  nan  1  5.0000E+000  2.5000E-001\r\n"},
        // Its distance lost, the speed would stand in for it.
        {"a field lost", whole.substr(0, 70) + whole.substr(84) + "\r\n"},
        {"a control byte inside a number", whole.substr(0, 40) + "\x01" + whole.substr(40) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start s;
        s.problem.analysisKind = kParticleTracking;
        s.problem.particles.resize(1);
        s.run.startStep = 6;
        InitialStateChoice choice;
        choice.particleFile = s.Write(".p05", Table("Particle#  Point#", c.text));
        EXPECT_EQ(ReadTransportInitialConditions(s.job, choice), 0);
        ASSERT_EQ(s.channel.messages.size(), 1u);
        EXPECT_EQ(s.channel.messages[0].id, kMsgCannotReadParticleFile);
        // The row as read, its line end (and a number cut short) aside.
        const std::string& told = s.channel.messages[0].extra;
        // An empty text would pass the prefix check below, so a minimum length is asked for. More
        // than 40 characters also means that the control byte put in at offset 40 is part of what
        // is told.
        EXPECT_GT(told.size(), 40u);
        EXPECT_EQ(c.text.compare(0, told.size(), told), 0) << told;
    }
}

}  // namespace
}  // namespace vh::transport::test
