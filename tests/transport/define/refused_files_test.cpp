// Files the DEFINE program refuses: the file of every section with one of its lines changed, or cut off
// anywhere, is refused with the line the reading stopped at and the problem left as it was.
#include <gtest/gtest.h>

#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/define/datafile/transport_data_file.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

using TransportRefusedFileTest = TransportFileTest;

// Loads damaged copies of every_section.mrn and checks that LoadTransportDataFile returns 0 and
// leaves the new problem unfilled. Each row of kRefused replaces one line, given by its position
// in the file, and the first test also compares the message with the line the reader stopped at.
// The second test cuts the file short instead, and the last one hands the loader a folder.
// TransportFileTest collects the messages and owns the work folder that the damaged copies are
// written to.
struct RefusedCase {
    const char* what;
    int lineNumber;  // from 1
    std::string text;
    std::string refusedAt;  // the line shown; the changed one when empty
};

const std::vector<RefusedCase> kRefused = {
    {"a view the program has no meaning for", 9, "     2     4 +9.8070e+000     1     1     1", ""},
    {"a unit weight that is no number", 9, "     2     1 nan     1     1     1", ""},
    {"a time step out of order", 14, "     3 +1.2960e+005 +2.1600e+005     0", ""},
    {"more materials than the table holds", 15, " MATERIAL     256", ""},
    {"a material numbered above the count", 16,
     "     3     1     1 +1.0000e+000 +1.0000e-001 +1.0000e+006 +1.6000e+003     1", ""},
    {"a boundary function of a kind no function has", 29,
     "     1     2     5 +2.5000e-001 +1.5000e+000     0", ""},
    {"a function point without its y", 21, " +1.0000e-001", ""},
    {"a node row doubled", 39,
     "     1 +1.0000e+000 +0.0000e+000 +5.0000e-001 +2.5000e+000 40010 +0.0000e+000", ""},
    {"a node coordinate that is no number", 39,
     "     2 +1.0000e+000 -inf +5.0000e-001 +2.5000e+000 40010 +0.0000e+000", ""},
    {"an exit review the program has no meaning for", 39,
     "     2 +1.0000e+000 +0.0000e+000 +5.0000e-001 +2.5000e+000 40030 +0.0000e+000", ""},
    {"a node row without its initial concentration", 39,
     "     2 +1.0000e+000 +0.0000e+000 +5.0000e-001 +2.5000e+000 40010", ""},
    {"an element naming a node beyond the rows", 45,
     "     1     1     2     5     9     0     0     0     0     1     4 +1.0000e+000   0   0", ""},
    {"an element of a material beyond the table", 45,
     "     1     1     2     5     4     0     0     0     0     3     4 +1.0000e+000   0   0", ""},
    {"an infinity direction the program has no meaning for", 46,
     "     2     2     3     6     5     0     0     0     0     2     4 +1.0000e+000   2   0", ""},
    {"a particle in an element beyond the table", 51, "     2 +1.5000e+000 +2.5000e-001     3", ""},
    {"particles out of order", 50, "     2 +5.0000e-001 +5.0000e-001     1", ""},
    {"more particles than rows", 49, " PARTICLE       3", " FLUX           1"},
    {"an edge row short of its flag", 56, "     1     2     1     0 +0.0000e+000     0", ""},
    {"an edge of two nodes no element joins", 57, "     1     3     1     0 +0.0000e+000     0     0", ""},
    {"colours for more materials than the file has", 63, " MATLCOLOR      3", ""},
};

TEST_F(TransportRefusedFileTest, AChangedLineIsRefusedWithItsLineAndTheProblemAsItWas) {
    const std::vector<std::string> lines = LinesOf(ReadWholeFile(FixturePath("every_section.mrn")));
    // With another length the numbers in kRefused would no longer point at the lines they were
    // chosen for.
    ASSERT_EQ(lines.size(), 65u);
    for (const RefusedCase& c : kRefused) {
        // A new copy for each row keeps the damage to one line.
        std::vector<std::string> changed = lines;
        changed[static_cast<std::size_t>(c.lineNumber - 1)] = c.text;
        const std::string path = WorkFile("refused.mrn", JoinLines(changed));
        messages.clear();
        problem = NewTransportProblem();
        EXPECT_EQ(LoadTransportDataFile(path, problem, TransportOpenType::OwnFile), 0) << c.what;
        // Stops the test when there is no message, because the next check reads messages[0].
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0], kCannotRead + (c.refusedAt.empty() ? c.text : c.refusedAt)) << c.what;
        EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 0) << c.what;
        // A new problem already has one material and the file has two, so a count of 1 shows that
        // the file's materials were not taken over.
        EXPECT_EQ(Transport(problem).materials.Count(), 1) << c.what;
    }
}

TEST_F(TransportRefusedFileTest, AFileCutAfterAnyLineOrInsideItsLastIsRefused) {
    const std::string whole = ReadWholeFile(FixturePath("every_section.mrn"));
    std::vector<std::size_t> cuts;
    // Each cut falls just past a CRLF, so what is kept ends in a whole line. Take two lines of two
    // characters, 8 bytes with their line breaks: the cuts are 4 and 8, then 8 is dropped and 8 -
    // 3 = 5 added, which loses the last character and its line break.
    for (std::size_t at = whole.find("\r\n"); at != std::string::npos; at = whole.find("\r\n", at + 2))
        cuts.push_back(at + 2);
    cuts.pop_back();                   // the whole file
    cuts.push_back(whole.size() - 3);  // inside the last line
    for (const std::size_t cut : cuts) {
        const std::string path = WorkFile("cut.mrn", whole.substr(0, cut));
        messages.clear();
        problem = NewTransportProblem();
        EXPECT_EQ(LoadTransportDataFile(path, problem, TransportOpenType::OwnFile), 0)
            << "cut at byte " << cut;
        EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 0) << "cut at byte " << cut;
    }
}

TEST_F(TransportRefusedFileTest, AFileThatIsNoRegularFileIsNotOpened) {
    // WorkFolder creates the folder, so the path does exist and the refusal comes from its being a
    // directory.
    EXPECT_EQ(LoadTransportDataFile(WorkFolder(), problem, TransportOpenType::OwnFile),
              kTransportFileNotOpened);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot open file.");
}

}  // namespace
