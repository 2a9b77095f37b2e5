// The seepage results a transport run is carried by: the step that serves a time, the velocity, material
// and head files read on the shared seepage rows, and the contributing lengths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/core/seepage_result_rows.h"
#include "platform/base/fixed_row.h"
#include "solvecore/result_file_names.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

namespace vh::transport::test {
namespace {

using vh::framework::SeepageTableKind;

TEST(SeepageStepSelection, TheFirstSavedStepAtOrAfterTheTimeAndTheLastForLaterTimes) {
    SeepageSummary seepage;
    seepage.analysisKind = kTransientSeepage;
    for (int s = 1; s <= 8; ++s) seepage.timeSteps.push_back({5, 5.0f * s, 0});
    // Entries count from 0 and steps from 1, so these are steps 3 and 7. Unsaved steps 2 and 6 end
    // at the same times, 10 and 30, so a selection that ignored the save flag would return 2 at t
    // = 10.
    seepage.timeSteps[2] = {5, 10, 1};
    seepage.timeSteps[6] = {5, 30, 1};
    struct Case {
        float t;
        int step;
        float flowTime;
    };
    // flowTime is the chosen step's own time until the last saved time is reached, and 1e30 from
    // then on. At 10.5 step 3 has passed and step 7 serves until 30; at 30 itself step 7 still
    // serves, now without an end.
    for (const Case c : {Case{1, 3, 10}, Case{10, 3, 10}, Case{10.5f, 7, 30}, Case{29.9f, 7, 30},
                         Case{30, 7, 1e30f}, Case{500, 7, 1e30f}}) {
        SCOPED_TRACE(c.t);
        int step = -1;
        float flowTime = 0;
        ASSERT_TRUE(SelectSeepageStep(seepage, c.t, step, flowTime));
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(flowTime, c.flowTime);
    }
    // A steady analysis needs no time steps: with the list empty the answer is step 0, good for
    // any time.
    SeepageSummary steady;
    steady.analysisKind = kSteadySeepage;
    int step = -1;
    float flowTime = 0;
    ASSERT_TRUE(SelectSeepageStep(steady, 7, step, flowTime));
    EXPECT_EQ(step, 0);
    EXPECT_EQ(flowTime, 1e30f);
    // A transient problem that saved nothing has nothing to carry the transport: Start refuses it.
    for (TimeStepRecord& record : seepage.timeSteps) record.saveFlag = 0;
    EXPECT_FALSE(SelectSeepageStep(seepage, 7, step, flowTime));
}

// Step 3's files of a strip of two squares (six nodes, eight points), written with the seepage rows.
struct SeepageFiles {
    std::string velocity, material, head;
};

// The header names step 3 at time 10, the one saved step Carried sets up, so the two must change
// together. The titles and the length of the rule come from the shared definition of the table.
std::string Framed(SeepageTableKind kind, const std::string& rows) {
    const auto& table = vh::framework::SeepageTableTitles(kind);
    return "title\r\ncomments\r\ndate\r\ntime\r\n3   +1.0000E+001 = Step Number, Elapsed time\r\n   \r\n" +
           std::string(table.titles) + "\r\n" + std::string(static_cast<std::size_t>(table.ruleLength), '=') +
           "\r\n" + rows;
}

// The values follow from their place, so one stored at the wrong element, point or node shows up:
// velocity 0.1 e and -0.01 g, water content 0.3 + 0.01 e, head 10 - n. The refusal test looks some
// of these rows up by their text, so the formulas cannot change here alone.
SeepageFiles StripFiles() {
    SeepageFiles files;
    vh::FixedRow row;
    std::string v, m, h;
    for (int e = 1; e <= 2; ++e) {
        for (int g = 1; g <= 4; ++g) {
            v += std::string(vh::framework::SeepageGaussPointRow(row, e, g, 0.1 * e, -0.01 * g, 0, 0)) +
                 "\r\n";
            m += std::string(vh::framework::SeepageGaussPointRow(row, e, g, 0, 1e-5, 0, 0.3 + 0.01 * e)) +
                 "\r\n";
        }
    }
    // Nodes 5 and 6 are the last column, the only place where water leaves.
    for (int n = 1; n <= 6; ++n)
        h += std::string(vh::framework::SeepageHeadRow(row, n, 10 - n, n >= 5 ? -0.5 : 0, 0)) + "\r\n";
    files.velocity = Framed(SeepageTableKind::Velocity, v);
    files.material = Framed(SeepageTableKind::Material, m);
    files.head = Framed(SeepageTableKind::Head, h);
    return files;
}

// A strip taken through the set-up that comes before a Load, with its messages recorded. Make it
// inside a running test, because the path uses the current test's name.
struct Carried {
    Carried() {
        Strip s;
        s.columns = {0, 1, 2};
        s.height = 1;
        problem = MakeStripProblem(s);
        problem.seepage.analysisKind = kTransientSeepage;
        problem.seepage.timeSteps = {{10, 10, 1}};
        // Two unsaved steps go in front, which makes the saved one step 3, the number in the
        // files' names and header.
        problem.seepage.timeSteps.insert(problem.seepage.timeSteps.begin(), 2, TimeStepRecord{1, 1, 0});
        // The process number and test name keep tests running at the same time off each other's
        // files. Write counts on an extension of four characters, dot included.
        seepagePath = ::testing::TempDir() + "carried_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wnd";
        channel.active.store(true);
        // EXPECT, because gtest's ASSERT macros cannot stand in a constructor.
        EXPECT_EQ(FitTransportFunctionsAndSetNodeCodes(job), 1);
        EXPECT_EQ(PrepareTransportRun(job), 1);
    }
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Load opens them. Binary mode keeps the CR LF line ends as written.
    void Write(const SeepageFiles& files) {
        const std::string base = seepagePath.substr(0, seepagePath.size() - 4);
        std::ofstream(vh::solvecore::ResultFileName(base, 'v', 3), std::ios::binary) << files.velocity;
        std::ofstream(vh::solvecore::ResultFileName(base, 'm', 3), std::ios::binary) << files.material;
        std::ofstream(vh::solvecore::ResultFileName(base, 'h', 3), std::ios::binary) << files.head;
    }
    TransportProblem problem;
    TransportRunState run;
    RecordingChannel channel;
    // Members are initialised in the order of their declaration, so this stays below the three it
    // takes. It refers to problem, which is how it sees what the constructor body fills in
    // afterwards.
    TransportJob job{problem, run, channel};
    std::string seepagePath;
};

TEST(SeepageResultFiles, PlaceEachRowsValuesAtItsElementPointAndNode) {
    Carried c;
    c.Write(StripFiles());
    SeepageResultFiles files(c.seepagePath);
    float flowTime = 0;
    ASSERT_EQ(files.Load(c.job, 5, flowTime), 1)
        << (c.channel.messages.empty() ? "" : c.channel.messages[0].extra);
    EXPECT_EQ(files.StepInMemory(), 3);
    EXPECT_EQ(flowTime, 1e30f);
    // Element, component and point count from 0 here: this is element 2, point 3, written as 0.1 *
    // 2 = 0.2 and -0.01 * 3 = -0.03.
    EXPECT_FLOAT_EQ(c.job.PointValue(c.run.velocity, 2, 1, 0, 2), 0.2f);
    EXPECT_FLOAT_EQ(c.job.PointValue(c.run.velocity, 2, 1, 1, 2), -0.03f);
    // Element 2 again, at point 4: 0.3 + 0.01 * 2 = 0.32. Node 6 below has the head 10 - 6 = 4.
    EXPECT_FLOAT_EQ(c.job.PointValue(c.run.waterContent, 1, 1, 0, 3), 0.32f);
    EXPECT_FLOAT_EQ(c.problem.nodes[5].totalHead, 4);
    EXPECT_FLOAT_EQ(c.problem.nodes[5].waterFlux, -0.5f);
    // The outlet side, 1 high, shares its length between its two nodes.
    EXPECT_FLOAT_EQ(c.problem.nodes[4].contributingLength, 0.5f);
    EXPECT_FLOAT_EQ(c.problem.nodes[5].contributingLength, 0.5f);
    EXPECT_FLOAT_EQ(c.problem.nodes[0].contributingLength, 0);
}

// The result files are named from the seepage data file's name without its extension, whatever that
// extension's length and whatever dots its folders hold.
TEST(SeepageResultFiles, AreNamedFromTheDataFileWithoutItsExtension) {
    Carried c;
    const std::string folder = ::testing::TempDir() + "seepage_" + std::to_string(::getpid()) + ".results";
    std::filesystem::create_directories(folder);
    c.seepagePath = folder + "/strip.seep";
    const std::string base = folder + "/strip";
    const SeepageFiles files = StripFiles();
    // Written by hand, since Write would cut four characters off strip.seep and leave its dot
    // behind.
    std::ofstream(base + ".v03", std::ios::binary) << files.velocity;
    std::ofstream(base + ".m03", std::ios::binary) << files.material;
    std::ofstream(base + ".h03", std::ios::binary) << files.head;
    SeepageResultFiles reader(c.seepagePath);
    float flowTime = 0;
    EXPECT_EQ(reader.Load(c.job, 5, flowTime), 1)
        << (c.channel.messages.empty() ? "" : c.channel.messages[0].extra);
}

// Each case spoils one file of a good set, and Load must return 0 with a single message.
TEST(SeepageResultFiles, RefuseAFileOfAnotherMeshOrOrderWithItsLine) {
    struct Case {
        const char* name;
        std::function<void(SeepageFiles&)> damage;
        int message;
        // Text the message must contain; when empty, only the message number and the file are
        // checked.
        std::string line;
    };
    vh::FixedRow row;
    // The rows to be replaced must equal those of StripFiles to the character: element 2, point 1
    // has 0.2 and -0.01, node 3 has the head 10 - 3 = 7.
    const std::string velocityRow(vh::framework::SeepageGaussPointRow(row, 2, 1, 0.2, -0.01, 0, 0));
    const std::string otherElement(vh::framework::SeepageGaussPointRow(row, 1, 1, 0.2, -0.01, 0, 0));
    const std::string headRow(vh::framework::SeepageHeadRow(row, 3, 7, 0, 0));
    const std::string outOfOrder(vh::framework::SeepageHeadRow(row, 4, 7, 0, 0));
    // Drops the 15 characters after the first 5, which takes the head out and leaves the node
    // number.
    const std::string headless = headRow.substr(0, 5) + headRow.substr(20);
    std::string controlled = velocityRow;
    controlled.insert(controlled.size() - 4, "\x02");
    const std::string materialRow(vh::framework::SeepageGaussPointRow(row, 2, 3, 0, 1e-5, 0, 0.32));
    // Changes the first match only. If the text is not found, std::string::replace throws, so a
    // case cannot go on with an undamaged file.
    const auto replace = [](std::string& text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    // The lambdas use the rows above by reference, so they must run within this test. The cut of
    // 10 characters takes the CR LF and the last 8 characters of node 6's row.
    const Case cases[] = {
        {"a .v row of another element",
         [&](SeepageFiles& f) { replace(f.velocity, velocityRow, otherElement); }, kMsgCannotReadVelocityFile,
         otherElement},
        {"a head row out of order", [&](SeepageFiles& f) { replace(f.head, headRow, outOfOrder); },
         kMsgCannotReadHeadFile, outOfOrder},
        {"a head file cut inside its last row", [&](SeepageFiles& f) { f.head.resize(f.head.size() - 10); },
         kMsgCannotReadHeadFile, ""},
        {"a node beyond the mesh",
         [&](SeepageFiles& f) {
             f.head += std::string(vh::framework::SeepageHeadRow(row, 7, 1, 0, 0)) + "\r\n";
         },
         kMsgCannotReadHeadFile, " 7"},
        {"a material file of the velocity table", [&](SeepageFiles& f) { f.material = f.velocity; },
         kMsgCannotReadMaterialFile, ""},
        // A row that lost a value, or holds a byte inside a number, would put its values in the wrong
        // columns or cut a number short: the heads and water fluxes, and the concentrations after them,
        // would change without a word.
        {"a head row without its head", [&](SeepageFiles& f) { replace(f.head, headRow, headless); },
         kMsgCannotReadHeadFile, headless},
        {"a control byte inside a water flux",
         [&](SeepageFiles& f) { replace(f.head, "-5.000000E-001", "-5.000000\x01E-001"); },
         kMsgCannotReadHeadFile, "-5.000000\x01E-001"},
        {"a control byte inside a .v row's last number",
         [&](SeepageFiles& f) { replace(f.velocity, velocityRow, controlled); }, kMsgCannotReadVelocityFile,
         controlled},
        {"junk after a .m row",
         [&](SeepageFiles& f) { replace(f.material, materialRow, materialRow + " x"); },
         kMsgCannotReadMaterialFile, materialRow + " x"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fixture for each case starts the message count at 0. The path stays the same, so
        // Write replaces all three files and no damage carries over.
        Carried c;
        SeepageFiles files = StripFiles();
        k.damage(files);
        c.Write(files);
        SeepageResultFiles reader(c.seepagePath);
        float flowTime = 0;
        EXPECT_EQ(reader.Load(c.job, 5, flowTime), 0);
        ASSERT_EQ(c.channel.messages.size(), 1u);
        EXPECT_EQ(c.channel.messages[0].id, k.message);
        if (!k.line.empty()) {
            EXPECT_NE(c.channel.messages[0].extra.find(k.line), std::string::npos)
                << c.channel.messages[0].extra;
        }
        // The message names the file the line stands in.
        const std::string& extra = c.channel.messages[0].extra;
        const std::string base = c.seepagePath.substr(0, c.seepagePath.size() - 4);
        // The path is the text after the last line break. Without a break rfind gives npos, and
        // npos + 1 is 0, so the whole text is compared.
        EXPECT_EQ(extra.substr(extra.rfind('\n') + 1).find(base), 0u) << extra;
    }
}

}  // namespace
}  // namespace vh::transport::test
