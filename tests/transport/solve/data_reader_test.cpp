// The solver's strict reader of the transport data file: what it takes from a file the DEFINE program
// wrote, and the message and line each kind of damaged or foreign file gets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/seepage_result_rows.h"
#include "platform/base/fixed_row.h"
#include "solvecore/result_file_names.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/files/transport_data_layout.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_start.h"

namespace vh::transport {
namespace {

using test::RecordingChannel;

// A strip of two squares, six nodes, a "C" inlet on a boundary function and a "qm" edge, as the DEFINE
// program writes it.
std::string SmallFile() {
    // The tests below lean on the exact text built here. They rebuild single rows with the same
    // Format functions and look for them in it, so a value changed here must be changed in those
    // rows too.
    std::string t;
    // Every line ends in CR LF, and the searches that span several lines count on it.
    const auto line = [&](const std::string& text) { t += text + "\r\n"; };
    line(TransportKeywordOnlyLine(TransportSection::FileInfo));
    line(FormatTransportFileInfo(kTransportDataFileVersion));
    line(TransportKeywordOnlyLine(TransportSection::Title));
    line(FormatTransportTitleLine("Strip", kTransportTitleWidth));
    line(FormatTransportTitleLine("Two squares", kTransportTitleWidth));
    line(FormatTransportTitleLine("16/12/2026", kTransportDateWidth));
    line(FormatTransportTitleLine("10:00", kTransportDateWidth));
    line(TransportKeywordOnlyLine(TransportSection::Analysis));
    // The first value is the kind of analysis: 0 is read as kAdvectionDispersion, and a test below
    // shows that 3 is refused.
    line(FormatTransportAnalysis({0, 1, 9.81f, 1, 1, 0}));
    line(TransportKeywordOnlyLine(TransportSection::Converge));
    line(FormatTransportConverge({10, 0.5f}));
    TransportTimeLine time;
    time.count = 2;
    line(FormatTransportTimeLine(time));
    // A row holds its number, the step, the elapsed time and the save flag. The elapsed times add
    // up the steps: 1, then 1 + 1 = 2.
    line(FormatTransportTimeRow({1, 1.0f, 1.0f, 1}));
    line(FormatTransportTimeRow({2, 1.0f, 2.0f, 0}));
    line(TransportKeywordLine(TransportSection::Material, 1));
    // The 10 is the half-life, which the reader turns into a decay rate of ln 2 / 10, about
    // 0.0693.
    line(FormatTransportMaterial({1, 1, 1, 0.5f, 0.05f, 10.0f, 1.6f, 1}));
    line(TransportKeywordLine(TransportSection::DFunction, 1));
    line(FormatTransportFunctionHeader(kTransportDiffusionFunction, {1, 2, 0, 0.0f, 1.5f, 0}));
    line(FormatTransportDescription("diffusion"));
    // The value 0 is deliberate: the reader has to raise it to 1e-30 before a logarithm can be
    // taken of it.
    line(FormatTransportFunctionPoint(0.1f, 0.0f));
    line(FormatTransportFunctionPoint(0.4f, 1e-9f));
    line(TransportKeywordLine(TransportSection::SFunction, 1));
    line(FormatTransportFunctionHeader(kTransportAdsorptionFunction, {1, 2, 0, 0.0f, 1.5f, 0}));
    line(FormatTransportDescription("adsorption"));
    line(FormatTransportFunctionPoint(0.0f, 0.0f));
    line(FormatTransportFunctionPoint(1.0f, 0.5f));
    line(TransportKeywordLine(TransportSection::BFunction, 1));
    // The second value is the number of points and the last the cycle flag. With the flag set, the
    // function repeats after the x of its last point, here 10, which therefore may not be 0.
    line(FormatTransportFunctionHeader(kTransportBoundaryFunction, {1, 2, 1, 0.0f, 1.5f, 1}));
    line(FormatTransportDescription("inlet"));
    line(FormatTransportFunctionPoint(0.0f, 1.0f));
    line(FormatTransportFunctionPoint(10.0f, 0.0f));
    line(TransportKeywordLine(TransportSection::Node, 6));
    // Nodes go up the columns in pairs, odd numbers at y = 0 and even ones at y = 1. The division
    // is done in integers before the cast, so nodes 1 to 6 get x = 0, 0, 1, 1, 2, 2.
    for (int i = 1; i <= 6; ++i) {
        TransportNodeRow row;
        row.number = i;
        row.x = static_cast<float>((i - 1) / 2);
        row.y = static_cast<float>((i - 1) % 2);
        if (i <= 2) {
            row.boundaryType = kConcentrationBoundary;
            row.boundaryFunction = 1;
        }
        // The outlet column, nodes 5 and 6, also asks for the exit review, which the start test
        // needs to see a side opened.
        if (i >= 5) {
            row.boundaryType = kMassFluxBoundary;
            row.exitReview = kDispersiveExit;
            row.boundaryValue = 0.25f;
        }
        // One node alone has an initial concentration, so that a test can tell a value that was
        // read from the default 0 of its neighbour.
        if (i == 3) {
            row.initialType = 1;
            row.initialValue = 0.75f;
        }
        line(FormatTransportNode(row));
    }
    line(TransportKeywordLine(TransportSection::Element, 2));
    for (int e = 1; e <= 2; ++e) {
        TransportElementRow row;
        row.number = e;
        // b is the element's lower left node. Element 2 has b = 3 and the corners 6, 4, 3, 5,
        // which run counter-clockwise from the upper right one.
        const int b = 2 * e - 1;
        row.nodes[0] = b + 3;
        row.nodes[1] = b + 1;
        row.nodes[2] = b;
        row.nodes[3] = b + 2;
        row.material = 1;
        row.integrationOrder = 4;
        row.thickness = 1;
        line(FormatTransportElement(row));
    }
    line(TransportKeywordLine(TransportSection::Pole, 1));
    line(FormatTransportPole(-1.0f, 0.5f));
    line(TransportKeywordLine(TransportSection::Particle, 1));
    // The values are the particle's number, x, y and the element it starts in.
    line(FormatTransportParticleRecord({1, 0.5f, 0.5f, 1}));
    line(TransportKeywordLine(TransportSection::Flux, 1));
    line(FormatTransportFluxSection(1, 1));
    line(FormatTransportSegment(1, {1.5f, -1.0f, 1.5f, 2.0f}));
    line(TransportKeywordLine(TransportSection::Edge, 1));
    // Nodes 1 and 3 are the bottom side of element 1, the third value. An edge has to name an
    // element that exists.
    line(FormatTransportEdge({1, 3, 1, 0, 2.0f, 0, 1}));
    // No row follows this keyword, and the file is still accepted, as the solver needs nothing
    // after the edges.
    line(TransportKeywordLine(TransportSection::MaterialColour, 1));
    return t;
}

// One reading with a problem, run state and channel of its own. The job is bound to the three
// members declared before it, so that order matters, and a copied ReaderRun would have a job still
// working on the original's members.
class ReaderRun {
  public:
    int Read(const std::string& text) {
        // Process number and test name keep tests that run at the same time apart. Within one test
        // each Read overwrites the same file. The start test relies on the four characters of the
        // extension.
        problem.dataFilePath = ::testing::TempDir() + "transport_reader_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".mrn";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the reader opens it. Binary mode leaves the line ends and odd bytes as they
        // are.
        std::ofstream(problem.dataFilePath, std::ios::binary) << text;
        return ReadTransportDataForSolver(job);
    }
    TransportProblem problem;
    TransportRunState run;
    RecordingChannel channel;
    TransportJob job{problem, run, channel};
};

// Changes the first occurrence only. When the text is not found the assertion fails the test but
// leaves only this helper, and the caller goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Reads the undamaged file and checks at least one value from most sections. Numbers in the file
// count from 1 and the tables from 0, so nodes[5] is node 6.
TEST(TransportDataReader, ReadsTheFileUpToEdgeIntoTheSolverTables) {
    ReaderRun run;
    ASSERT_EQ(run.Read(SmallFile()), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].extra);
    const TransportProblem& p = run.problem;
    // rfind with position 0 asks whether the title starts with the word, whatever follows it.
    EXPECT_EQ(p.title.rfind("Strip", 0), 0u);
    EXPECT_EQ(p.analysisKind, kAdvectionDispersion);
    EXPECT_EQ(p.timeWeight, kCentralDifference);
    EXPECT_EQ(p.trackingDirection, kForwardTracking);
    EXPECT_EQ(p.maxIterations, 10);
    ASSERT_EQ(p.timeSteps.size(), 2u);
    EXPECT_EQ(p.timeSteps[1].saveFlag, 0);
    ASSERT_EQ(p.materials.size(), 1u);
    EXPECT_FLOAT_EQ(p.materials[0].decay, static_cast<float>(std::log(2.0) / 10));
    EXPECT_FLOAT_EQ(p.diffusionFunctions[0].points[0].y, 1e-30f);  // 0 raised for its logarithm
    EXPECT_EQ(p.boundaryFunctions[0].cycle, 1);
    ASSERT_EQ(p.NodeCount(), 6);
    EXPECT_EQ(p.nodes[0].boundaryKind, kConcentrationBoundary);
    EXPECT_EQ(p.nodes[0].boundaryFunction, 1);
    EXPECT_EQ(p.nodes[5].exitReview, kDispersiveExit);
    EXPECT_FLOAT_EQ(p.nodes[5].storedValue, 0.25f);
    // Node 3 was given 0.75, which a float holds exactly, so plain equality will do. Node 4 was
    // given nothing and starts at 0.
    EXPECT_EQ(p.concentrations[2].current, 0.75f);
    EXPECT_EQ(p.concentrations[3].current, 0.0);
    ASSERT_EQ(p.ElementCount(), 2);
    // Slot 2 is the lower left corner b, which is 2 x 2 - 1 = 3 for element 2.
    EXPECT_EQ(p.elements[1].nodes[2], 3);
    EXPECT_FLOAT_EQ(p.poleX, -1);
    ASSERT_EQ(p.particles.size(), 1u);
    ASSERT_EQ(p.fluxSections.size(), 1u);
    ASSERT_EQ(p.edges.size(), 1u);
    EXPECT_EQ(p.edges[0].nodeB, 3);
    EXPECT_TRUE(run.channel.messages.empty());
}

// Each damaged file is refused with its message and, where a line is at fault, that line.
TEST(TransportDataReader, RefusesEachDamagedFileWithItsLine) {
    struct Case {
        const char* name;
        std::string from, to;
        int message;
        std::string line;  // the start of the line the message names, empty: none
    };
    // This row and element2 must format to the very text SmallFile writes for node 3 and element
    // 2, or Replace will not find them.
    TransportNodeRow node3;
    node3.number = 3;
    node3.x = 1;
    node3.initialType = 1;
    node3.initialValue = 0.75f;
    TransportElementRow element2;
    element2.number = 2;
    element2.nodes[0] = 6;
    element2.nodes[1] = 4;
    element2.nodes[2] = 3;
    element2.nodes[3] = 5;
    element2.material = 1;
    element2.integrationOrder = 4;
    element2.thickness = 1;
    // Changes one slot and the material. A caller that wants only the material changed passes the
    // slot's own node again, as in (0, 6, 2), where corner 0 is node 6 already.
    const auto elementWith = [&](int slot, int node, int material) {
        TransportElementRow row = element2;
        row.nodes[slot] = node;
        row.material = material;
        return FormatTransportElement(row);
    };
    const std::string material = FormatTransportMaterial({1, 1, 1, 0.5f, 0.05f, 10.0f, 1.6f, 1});
    const std::string adsorptionHeader =
        FormatTransportFunctionHeader(kTransportAdsorptionFunction, {1, 2, 0, 0.0f, 1.5f, 0});
    const std::string boundaryLast = FormatTransportFunctionPoint(10.0f, 0.0f);
    const std::string edge = FormatTransportEdge({1, 3, 1, 0, 2.0f, 0, 1});
    // Each entry puts one fault into the good file. Mostly the line expected in the message is the
    // damaged row itself. A cycle ending at 0 is told by the function's header instead, and a file
    // that ends too early or breaks the node sequence has no line checked.
    const Case cases[] = {
        {"kind 3", FormatTransportAnalysis({0, 1, 9.81f, 1, 1, 0}),
         FormatTransportAnalysis({3, 1, 9.81f, 1, 1, 0}), kMsgCannotReadLine,
         FormatTransportAnalysis({3, 1, 9.81f, 1, 1, 0})},
        {"half-life -1", material, FormatTransportMaterial({1, 1, 1, 0.5f, 0.05f, -1.0f, 1.6f, 1}),
         kMsgCannotReadLine, FormatTransportMaterial({1, 1, 1, 0.5f, 0.05f, -1.0f, 1.6f, 1})},
        {"zero dispersivity", material, FormatTransportMaterial({1, 1, 1, 0.5f, 0.0f, 10.0f, 1.6f, 1}),
         kMsgZeroDispersivity, ""},
        {"node beyond the count", FormatTransportElement(element2), elementWith(1, 7, 1), kMsgCannotReadLine,
         elementWith(1, 7, 1)},
        {"no node in a corner", FormatTransportElement(element2), elementWith(2, 0, 1), kMsgCannotReadLine,
         elementWith(2, 0, 1)},
        {"material beyond the count", FormatTransportElement(element2), elementWith(0, 6, 2),
         kMsgCannotReadLine, elementWith(0, 6, 2)},
        {"node out of order", FormatTransportNode(node3),
         [&] {
             // The third row now calls itself 4, so the numbers run 1, 2, 4.
             TransportNodeRow row = node3;
             row.number = 4;
             return FormatTransportNode(row);
         }(),
         kMsgNodesNotInSequence, ""},
        {"one-point function", adsorptionHeader,
         FormatTransportFunctionHeader(kTransportAdsorptionFunction, {1, 1, 0, 0.0f, 1.5f, 0}),
         kMsgCannotReadLine,
         FormatTransportFunctionHeader(kTransportAdsorptionFunction, {1, 1, 0, 0.0f, 1.5f, 0})},
        {"cycle ending at 0", boundaryLast, FormatTransportFunctionPoint(0.0f, 0.0f), kMsgCannotReadLine,
         FormatTransportFunctionHeader(kTransportBoundaryFunction, {1, 2, 1, 0.0f, 1.5f, 1})},
        {"cycle flag 2", FormatTransportFunctionHeader(kTransportBoundaryFunction, {1, 2, 1, 0.0f, 1.5f, 1}),
         FormatTransportFunctionHeader(kTransportBoundaryFunction, {1, 2, 1, 0.0f, 1.5f, 2}),
         kMsgCannotReadLine,
         FormatTransportFunctionHeader(kTransportBoundaryFunction, {1, 2, 1, 0.0f, 1.5f, 2})},
        {"no iteration", FormatTransportConverge({10, 0.5f}), FormatTransportConverge({0, 0.5f}),
         kMsgCannotReadLine, FormatTransportConverge({0, 0.5f})},
        {"edge of an element beyond the count", edge, FormatTransportEdge({1, 3, 3, 0, 2.0f, 0, 1}),
         kMsgCannotReadLine, FormatTransportEdge({1, 3, 3, 0, 2.0f, 0, 1})},
        {"row cut inside its line",
         edge + "\r\n" + TransportKeywordLine(TransportSection::MaterialColour, 1) + "\r\n", edge,
         kMsgCannotReadLine, edge},
        {"ends before EDGE",
         TransportKeywordLine(TransportSection::Edge, 1) + "\r\n" + edge + "\r\n" +
             TransportKeywordLine(TransportSection::MaterialColour, 1) + "\r\n",
         "", kMsgEndOfFile, ""},
        {"a section lost from the middle",
         TransportKeywordLine(TransportSection::Pole, 1) + "\r\n" + FormatTransportPole(-1.0f, 0.5f) + "\r\n",
         "", kMsgEndOfFile, ""},
        {"an older version", FormatTransportFileInfo(kTransportDataFileVersion),
         FormatTransportFileInfo(3.9f), kMsgIncompatibleVersion, ""},
        // Bytes that are no text are no data file of an older version either: the file cannot be read.
        {"bytes that are no text before its version", " FILEINFO", "\x1b[2J\x01\xff\xfe", kMsgCannotReadLine,
         ""},
        {"an unknown section", TransportKeywordOnlyLine(TransportSection::Title), " TITEL",
         kMsgCannotReadLine, " TITEL"},
    };
    // The text is built anew for every case, so no fault carries over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = SmallFile();
        Replace(text, c.from, c.to);
        ReaderRun run;
        EXPECT_EQ(run.Read(text), 0);
        // Reading stops at the first fault: one message, with no others following from it.
        ASSERT_EQ(run.channel.messages.size(), 1u);
        EXPECT_EQ(run.channel.messages[0].id, c.message);
        if (!c.line.empty()) {
            // Only the first 30 characters are compared, and only at the start, because the path
            // of the file follows the line in the same text.
            EXPECT_EQ(run.channel.messages[0].extra.rfind(c.line.substr(0, 30), 0), 0u)
                << run.channel.messages[0].extra;
        }
        // The seepage file is told of with the same message: each names its file.
        if (c.message == kMsgCannotReadLine) {
            EXPECT_TRUE(run.channel.messages[0].extra.ends_with("\n" + run.problem.dataFilePath))
                << run.channel.messages[0].extra;
        }
    }
}

// Damaged files of one fault each, which a reader of the file took before: a row after a section's last
// one, a field deleted or one too many, a node's packed code a digit short, a time row or a segment of
// another number, a byte that is no text after a row's last value. Each is refused with its message.
TEST(TransportDataReader, RefusesTheDamagedFilesOfOneFaultEach) {
    // A file that cannot be opened gives an empty string here, not an error.
    const auto text = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string fixtures = std::string(VH_FIXTURES) + "/transport/";
    {
        // The undamaged file is read first. If the reader refused that one too, the refusals below
        // would prove nothing.
        ReaderRun whole;
        ASSERT_EQ(whole.Read(text(fixtures + "every_section.mrn")), 1);
    }
    const std::pair<const char*, int> files[] = {
        {"material_row_doubled.mrn", kMsgCannotReadLine},
        {"material_with_a_field_after.mrn", kMsgCannotReadLine},
        {"element_without_thickness.mrn", kMsgCannotReadLine},
        {"node_code_a_digit_short.mrn", kMsgCannotReadLine},
        {"time_row_misnumbered.mrn", kMsgCannotReadLine},
        {"flux_segment_of_another_section.mrn", kMsgCannotReadLine},
        {"particle_with_a_control_byte.mrn", kMsgParticleData},
    };
    for (const auto& [name, message] : files) {
        SCOPED_TRACE(name);
        const std::string damaged = text(fixtures + "damaged/" + name);
        // An empty text would be refused as well, so a fixture that is not found must stop the
        // test here and not pass for a damaged file.
        ASSERT_FALSE(damaged.empty());
        ReaderRun run;
        EXPECT_EQ(run.Read(damaged), 0);
        ASSERT_EQ(run.channel.messages.size(), 1u);
        EXPECT_EQ(run.channel.messages[0].id, message);
    }
}

// The start-time choice reads the time steps alone; a file without them leaves the table as it was.
// A particle is the one its row's number names, in whatever order the rows stand; a number given twice
// leaves a particle without its row.
TEST(TransportDataReader, MatchesParticleRowsByTheirNumbers) {
    // Must be the particle section of SmallFile to the letter, keyword line and line ends
    // included, as the whole of it is replaced.
    const std::string one = TransportKeywordLine(TransportSection::Particle, 1) + "\r\n" +
                            FormatTransportParticleRecord({1, 0.5f, 0.5f, 1}) + "\r\n";
    // The arguments are only the numbers of the two rows. The first row always stands at x = 0.5
    // in element 1 and the second at x = 2.5 in element 2. The strip ends at x = 2, so the reader
    // evidently does not check a particle's position against its element.
    const auto particles = [](int first, int second) {
        return TransportKeywordLine(TransportSection::Particle, 2) + "\r\n" +
               FormatTransportParticleRecord({first, 0.5f, 0.5f, 1}) + "\r\n" +
               FormatTransportParticleRecord({second, 2.5f, 0.25f, 2}) + "\r\n";
    };
    {
        std::string text = SmallFile();
        // The rows stand as 2, 1, so particle 1, at index 0, has to come from the second row, with
        // x = 2.5 and element 2.
        Replace(text, one, particles(2, 1));
        ReaderRun run;
        ASSERT_EQ(run.Read(text), 1) << (run.channel.messages.empty() ? "" : run.channel.messages[0].extra);
        ASSERT_EQ(run.problem.particles.size(), 2u);
        EXPECT_EQ(run.problem.particles[0].element, 2);
        EXPECT_FLOAT_EQ(run.problem.particles[0].x, 2.5f);
        EXPECT_EQ(run.problem.particles[1].element, 1);
        EXPECT_FLOAT_EQ(run.problem.particles[1].x, 0.5f);
    }
    {
        std::string text = SmallFile();
        // With two rows numbered 2, the count of rows is right but particle 1 has none.
        Replace(text, one, particles(2, 2));
        ReaderRun run;
        EXPECT_EQ(run.Read(text), 0);
        ASSERT_EQ(run.channel.messages.size(), 1u);
        EXPECT_EQ(run.channel.messages[0].id, kMsgParticleData);
    }
}

// ReadTransportTimeSteps opens the file named by dataFilePath, which Read has set and written.
// Read serves only for that here, so its result is not looked at.
TEST(TransportDataReader, TheTimeStepsAloneForTheStartTime) {
    ReaderRun run;
    run.Read(SmallFile());
    // Emptied so that the two rows found afterwards can only come from the second reading.
    run.problem.timeSteps.clear();
    ASSERT_EQ(ReadTransportTimeSteps(run.job), 1);
    ASSERT_EQ(run.problem.timeSteps.size(), 2u);
    EXPECT_FLOAT_EQ(run.problem.timeSteps[1].elapsedTime, 2);

    std::string text = SmallFile();
    const std::size_t ctime = text.find(" CTIME");
    // Takes out everything from the time keyword up to the first material, rows included.
    text.erase(ctime, text.find(" MATERIAL") - ctime);
    ReaderRun without;
    without.Read(text);
    // A single row that is not in the file. The call still returns 1, and the table must keep its
    // one row, neither emptied nor added to.
    without.problem.timeSteps = {{5, 5, 1}};
    ASSERT_EQ(ReadTransportTimeSteps(without.job), 1);
    ASSERT_EQ(without.problem.timeSteps.size(), 1u);
}

// The seepage file's summary, and each way the two problems may not fit, in the order they are told.
TEST(TransportDataReader, TheSeepageProblemMustFitTheTransportProblem) {
    // The summary needs only the kind of analysis, the time steps and the two counts. Kind 2 is
    // transient seepage, and the elapsed times are 10 and 10 + 20 = 30. The line after the node
    // count stands for rows that are passed over.
    const std::string seepage =
        " FILEINFO\r\n WENDAL 4.23\r\n TITLE\r\n a\r\n b\r\n c\r\n d\r\n ANALYSIS\r\n"
        "     2     1 +9.8100E+000     0\r\n TIME           2\r\n"
        "     1 +1.0000E+001 +1.0000E+001     1\r\n     2 +2.0000E+001 +3.0000E+001     1\r\n"
        " NODE           6\r\n ignored\r\n ELEMENT        2\r\n";
    ReaderRun run;
    ASSERT_EQ(run.Read(SmallFile()), 1);
    const std::string path = run.problem.dataFilePath + ".wnd";
    std::ofstream(path, std::ios::binary) << seepage;
    ASSERT_EQ(ReadSeepageDataSummary(run.job, path), 1);
    // A reference into run, which stays alive to the end of the test. The cases below copy this
    // summary after the file itself has been overwritten.
    const SeepageSummary& s = run.problem.seepage;
    EXPECT_EQ(s.analysisKind, kTransientSeepage);
    EXPECT_EQ(s.nodeCount, 6);
    EXPECT_EQ(s.elementCount, 2);
    ASSERT_EQ(s.timeSteps.size(), 2u);
    EXPECT_FLOAT_EQ(s.timeSteps[1].elapsedTime, 30);
    // The unchanged pair fits: six nodes and two elements on both sides. That makes it a sound
    // starting point for the cases below.
    EXPECT_EQ(CheckSeepageCompatibility(run.job), 1);
    {
        // A seepage file that cannot be read is named, not taken for the transport data file.
        std::string damaged = seepage;
        damaged.replace(damaged.find(" NODE           6"), 17, " NODE       many");
        std::ofstream(path, std::ios::binary) << damaged;
        ReaderRun other;
        ASSERT_EQ(other.Read(SmallFile()), 1);
        EXPECT_EQ(ReadSeepageDataSummary(other.job, path), 0);
        ASSERT_EQ(other.channel.messages.size(), 1u);
        EXPECT_EQ(other.channel.messages[0].id, kMsgCannotReadLine);
        EXPECT_EQ(other.channel.messages[0].extra, " NODE       many\n" + path);
    }

    // The changes are lambdas that capture nothing, so they convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*change)(TransportProblem&);
        int message;
    };
    const Case cases[] = {
        {"node counts", [](TransportProblem& p) { p.seepage.nodeCount = 7; }, kMsgNodeCountsDiffer},
        {"element counts", [](TransportProblem& p) { p.seepage.elementCount = 1; }, kMsgElementCountsDiffer},
        {"density on one side", [](TransportProblem& p) { p.analysisKind = kDensityDependent; },
         kMsgDensityOnBothSides},
        {"views", [](TransportProblem& p) { p.view = kAxisymmetric; }, kMsgViewsDiffer},
        {"backward tracking over transient seepage",
         [](TransportProblem& p) { p.trackingDirection = kBackwardTracking; }, kMsgBackwardTrackingTransient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderRun other;
        ASSERT_EQ(other.Read(SmallFile()), 1);
        // Each case starts from a fresh problem and the good summary, so the one message expected
        // can only come from the one change. Backward tracking, for instance, clashes only because
        // this seepage is transient.
        other.problem.seepage = s;
        c.change(other.problem);
        EXPECT_EQ(CheckSeepageCompatibility(other.job), 0);
        ASSERT_EQ(other.channel.messages.size(), 1u);
        EXPECT_EQ(other.channel.messages[0].id, c.message);
    }
}

// What Start does with a file the DEFINE program wrote, beside a steady seepage problem and its results:
// the two fit, the heads of the initial time are read, and both steps run on the flow, the outlet's exit
// side opened where the water leaves.
TEST(TransportStart, AFileTheDefineProgramWroteRunsOnItsSeepageResults) {
    ReaderRun run;
    ASSERT_EQ(run.Read(SmallFile()), 1);
    // Drops the four characters of the extension, so that the seepage file and its results share
    // the data file's base name.
    const std::string base = run.problem.dataFilePath.substr(0, run.problem.dataFilePath.size() - 4);
    std::ofstream(base + ".wnd", std::ios::binary) << " FILEINFO\r\n WENDAL 4.23\r\n ANALYSIS\r\n     1     "
                                                      "1 +9.8100E+000     0\r\n NODE           6\r\n"
                                                      " ELEMENT        2\r\n";
    // Puts the heading of a result table before its rows: four title lines, the line with step 0
    // and time 0, a blank one, the column titles and the rule under them.
    const auto table = [](vh::framework::SeepageTableKind kind, const std::string& rows) {
        const auto& titles = vh::framework::SeepageTableTitles(kind);
        return "t\r\nc\r\nd\r\nt\r\n0   +0.0000E+000  = Step Number, Elapsed time\r\n   \r\n" +
               std::string(titles.titles) + "\r\n" +
               std::string(static_cast<std::size_t>(titles.ruleLength), '=') + "\r\n" + rows;
    };
    vh::FixedRow row;
    std::string v, m, h;
    for (int e = 1; e <= 2; ++e) {
        // Four points in each element, to match the integration order of 4 in SmallFile.
        for (int g = 1; g <= 4; ++g) {
            // All rows are written into the same buffer, so each is copied into a string before
            // the next call.
            v += std::string(vh::framework::SeepageGaussPointRow(row, e, g, 0.03, 0, 0, 0)) + "\r\n";
            m += std::string(vh::framework::SeepageGaussPointRow(row, e, g, 0, 1e-5, 0, 0.3)) + "\r\n";
        }
    }
    for (int n = 1; n <= 6; ++n) {
        // Inflow is positive. The velocity 0.03 through a side of height 1 brings 0.03, shared as
        // 0.015 by the two inlet nodes, and the outlet nodes take the same amount out, so the
        // water balances.
        const double q = n <= 2 ? 0.015 : n >= 5 ? -0.015 : 0;
        h += std::string(vh::framework::SeepageHeadRow(row, n, 10 - n, q, 0)) + "\r\n";
    }
    std::ofstream(vh::solvecore::ResultFileName(base, 'v', 0), std::ios::binary)
        << table(vh::framework::SeepageTableKind::Velocity, v);
    std::ofstream(vh::solvecore::ResultFileName(base, 'm', 0), std::ios::binary)
        << table(vh::framework::SeepageTableKind::Material, m);
    std::ofstream(vh::solvecore::ResultFileName(base, 'h', 0), std::ios::binary)
        << table(vh::framework::SeepageTableKind::Head, h);

    run.channel.active.store(true);
    // The preparation must come first: it checks the fit and reads the initial heads, and the
    // analysis then runs on that state.
    ASSERT_EQ(PrepareTransportStart(run.job, {}), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].extra);
    // The head of node n was written as 10 - n, so node 4 has 6.
    EXPECT_FLOAT_EQ(run.problem.nodes[3].totalHead, 6);  // the heads of the initial time, .h00
    ASSERT_EQ(RunTransportAnalysis(run.job, {}), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].extra);
    // The side of element 2 between nodes 5 and 6 opens because both ask for the review and both
    // have outflow, -0.015 each.
    EXPECT_EQ(run.run.exitKind[1], kDispersiveExit);
    EXPECT_EQ(run.problem.nodes[5].exitFlag, 1);
    for (const NodeConcentration& c : run.problem.concentrations) {
        EXPECT_TRUE(std::isfinite(c.current));
        EXPECT_TRUE(std::isfinite(c.sumMass));
    }
    EXPECT_GT(run.problem.concentrations[2].current, 0);  // the inlet's solute has come in
    EXPECT_TRUE(run.channel.messages.empty());
}

}  // namespace
}  // namespace vh::transport
