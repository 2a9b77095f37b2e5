// Files the DEFINE program refuses: each is the file with every section with one or two of its lines
// changed, and is refused with the line the reading stopped at, the problem left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/define/datafile/thermal_data_file.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

using ThermalRefusedFileTest = ThermalFileTest;

// One way to spoil the fixture. Changes replace whole lines and never insert or delete any, so the
// file keeps its 72 lines and the numbers stay good for all the changes of a case. A line taken
// out of use is replaced by an empty one or by other text. Adding a line to the fixture shifts the
// lines below it, and the numbers in kRefused have to follow.
struct RefusedCase {
    const char* what;
    // The order matters when refusedAt is empty, because the text of the last change is then the
    // expected line. A number must lie between 1 and the count of the fixture's lines, as it is
    // used as an index without a check.
    std::vector<std::pair<int, std::string>> changes;  // line number (from 1), its new text
    std::string refusedAt;                             // the line shown; the last change's when empty
};

// The texts are compared whole with what the message shows, so leading blanks and column widths
// count. Where a case changes a section's count as well as a row, the count is there to let the
// reader get as far as the row meant to fail: a node numbered 1000000 needs NODE 1000000 above it,
// or it would be refused merely for lying above the count.
const std::vector<RefusedCase> kRefused = {
    {"an analysis kind other than steady-state or transient",
     {{9, "     3     2 +3.3400e+005     1 +0.0000e+000     1"}},
     ""},
    {"an analysis line without its kind", {{9, ""}}, ""},
    {"a latent heat that is no number", {{9, "     2     2 +inf     1 +0.0000e+000     1"}}, ""},
    {"a convergence line short of a value", {{11, "    25 +5.0000e-001"}}, ""},
    {"a version line without the version", {{2, " KALDOR"}}, ""},
    // Each of these was taken as a step of no time (or the times of the row before).
    {"a time step row short of its elapsed time", {{13, "     1 +1.0000e+000"}}, ""},
    {"a time step row of letters", {{14, "     two +2.0000e+000 +3.0000e+000     0"}}, ""},
    {"time step rows swapped",
     {{13, "     2 +2.0000e+000 +3.0000e+000     0"}, {14, "     1 +1.0000e+000 +1.0000e+000     1"}},
     "     2 +2.0000e+000 +3.0000e+000     0"},
    {"a count of time steps below 0",
     {{12, " TIME          -1 +0.0000e+000 +1.0000e+000 +1.0000e+001 +2.0000e+000     2     1     1"}},
     ""},
    {"more materials than the table holds", {{15, " MATERIAL     256"}}, ""},
    {"a material numbered above the count",
     {{17, "     3     2     0 +1.8000e+006 +1.9000e+006 +5.0000e-002"}},
     ""},
    {"a material line short of a value", {{16, "     1     1     1 +2.0000e+006 +2.5000e+006"}}, ""},
    {"a material naming a function no table holds",
     {{16, "     1   300     1 +2.0000e+006 +2.5000e+006 +3.0000e-001"}},
     ""},
    {"a function numbered above the count", {{24, "     3     2 +1.0000e-003 +2.0000e+000"}}, ""},
    {"a function with fewer than no points", {{19, "     1    -1 +0.0000e+000 +1.5000e+000"}}, ""},
    {"a function point without its y", {{22, " +0.0000e+000"}}, ""},
    {"a node section without its count", {{47, " NODE"}}, ""},
    {"more nodes than any file holds", {{47, " NODE     5000000"}}, ""},
    {"a node numbered above the count",
     {{52, "    10 +1.0000e+000 +1.0000e+000 +0.0000e+000 000000 +0.0000e+000"}},
     ""},
    {"a node record far beyond the records before it",
     {{47, " NODE     1000000"}, {48, " 1000000 +0.0000e+000 +0.0000e+000 -2.0000e+000 101001 -2.5000e+000"}},
     ""},
    {"a node of a boundary type the program has no meaning for",
     {{52, "     5 +1.0000e+000 +1.0000e+000 +0.0000e+000 400000 +0.0000e+000"}},
     ""},
    {"a node of an initial-condition type the program has no meaning for",
     {{52, "     5 +1.0000e+000 +1.0000e+000 +0.0000e+000 000002 +0.0000e+000"}},
     ""},
    {"a node coordinate that is no number",
     {{52, "     5 nan +1.0000e+000 +0.0000e+000 000000 +0.0000e+000"}},
     ""},
    {"an element naming a node the table does not hold",
     {{60, "     3     4     5    12     0     0     0     0     0     1     3 +5.0000e-001   0   0"}},
     ""},
    {"an element of a material the table does not hold",
     {{60, "     3     4     5     7     0     0     0     0     0     3     3 +5.0000e-001   0   0"}},
     ""},
    {"an element infinite in a direction of 2",
     {{61, "     4     3     8     9     6     0     0     0     0     2     4 +1.0000e+000   2   0"}},
     ""},
    {"a pole without its y", {{63, " -5.0000e+000"}}, ""},
    {"a flux section of fewer than no segments", {{65, "     1    -1"}}, ""},
    {"a flux segment short of a coordinate", {{66, "     1 +1.5000e+000 -5.0000e-001 +1.5000e+000"}}, ""},
    {"an edge boundary short of a value", {{69, "     4     7     3     0 -4.0000e+000     2"}}, ""},
    {"an edge boundary naming a function no table holds",
     {{69, "     4     7     3     0 -4.0000e+000   300     1"}},
     ""},
    // Reading used to end there with success, skipping every step of the file's end.
    {"colours for more materials than the file has", {{70, " MATLCOLOR      3"}}, ""},
    {"a colour of a material numbered above the materials", {{72, "     3     0   160    32"}}, ""},
    // Each of these was read, and a save wrote back a problem without what the file held.
    {"a view no setting has", {{9, "     2 99999999999 +3.3400e+005     1 +0.0000e+000     1"}}, ""},
    {"a boundary code of letters",
     {{49, "     2 +1.0000e+000 +0.0000e+000 +5.0000e+000 abc +0.0000e+000"}},
     ""},
    {"a node numbered with letters",
     {{50, "     O3 +2.0000e+000 +0.0000e+000 +0.0000e+000 000001 +4.0000e+000"}},
     ""},
    {"a node row doubled", {{51, "     3 +2.0000e+000 +0.0000e+000 +0.0000e+000 000001 +4.0000e+000"}}, ""},
    {"the last node row lost, the element section read as nodes",
     {{56, " ELEMENT        4"},
      {57, "     1     1     2     5     4     0     0     0     0     1     4 +1.0000e+000   0   0"}},
     " ELEMENT        4"},
    {"an element numbered with letters",
     {{59, "     O2     2     3     6     5     0     0     0     0     2     9 +1.0000e+000   0   0"}},
     ""},
    {"a thickness that is no number",
     {{60, "     3     4     5     7     0     0     0     0     0     1     3 +x1.0000e+000   0   0"}},
     ""},
    {"an element row moved before the one above it",
     {{59, "     3     4     5     7     0     0     0     0     0     1     3 +5.0000e-001   0   0"},
      {60, "     2     2     3     6     5     0     0     0     0     2     9 +1.0000e+000   0   0"}},
     ""},
    {"a function point doubled", {{22, " -1.0000e+001 +2.2000e+000"}}, ""},
    {"a material row doubled", {{17, "     1     1     1 +2.0000e+006 +2.5000e+006 +3.0000e-001"}}, ""},
    {"a flux section doubled",
     {{64, " FLUX           2"},
      {65, "     1     0"},
      {66, "     1     1"},
      {68, "     2     0"},
      {69, " qBOUNDARY      0"}},
     "     1     1"},
    // The reading ended at the last section's row; a row moved after it was passed over as no section's.
    {"a flux section moved after the last",
     {{64, " FLUX           2"}, {65, "     2     1"}, {67, "     1     0"}},
     "     1     0"},
    {"colour rows swapped",
     {{71, "     2     0   160    32"}, {72, "     1   255   128    64"}},
     "     2     0   160    32"},
};

// All the cases run against the same problem, so anything a refused file leaves behind shows in
// the comparison after that case. The checks inside the loop are EXPECTs, so one failing case does
// not hide the ones after it.
TEST_F(ThermalRefusedFileTest, EachFileIsRefusedWithItsLineAndTheProblemStaysAsItWas) {
    // LinesOf takes the line ends off and JoinLines puts CR LF back, so the changes are written as
    // bare text.
    const std::vector<std::string> lines = LinesOf(ReadWholeFile(FixturePath("define/every_section.kld")));
    // The cases address lines by number, and a fixture of another length would have them change
    // the wrong ones. Stopping here also keeps the indexing below within the vector.
    ASSERT_EQ(lines.size(), 72u);
    {
        // The file as it stands reads.
        ProblemState p = NewThermalProblem();
        // Without this a fixture that had itself become unreadable would make refusals prove
        // nothing about the changes. It is loaded into a problem of its own, so that the shared
        // one stays as SetUp made it.
        ASSERT_EQ(LoadThermalDataFile(FixturePath("define/every_section.kld"), p), 1);
    }
    // The state is compared through its saved form, which covers all that the writer puts in a
    // file; a field the writer leaves out would not be noticed.
    const std::string before = SavedBytes(problem, WorkFolder());
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = lines;
        for (const auto& [number, text] : c.changes) changed[static_cast<std::size_t>(number - 1)] = text;
        const std::string path = WorkFile("refused.kld", JoinLines(changed));
        // The handler installed by SetUp appends, so the message of the case before has to go
        // first.
        messages.clear();
        EXPECT_EQ(LoadThermalDataFile(path, problem), 0);
        // For the analysis line replaced by an empty one, the last change's text is itself empty,
        // and the expected message is the prefix with nothing after it.
        const std::string shown = c.refusedAt.empty() ? c.changes.back().second : c.refusedAt;
        // Comparing the whole vector also demands that there is exactly one message.
        EXPECT_EQ(messages, std::vector<std::string>{kCannotRead + shown});
        EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
    }
}

// With no line read there is none to show, so the message ends after its prefix.
TEST_F(ThermalRefusedFileTest, EmptyFileIsRefusedAsACutOffOne) {
    EXPECT_EQ(LoadThermalDataFile(WorkFile("empty.kld", ""), problem), 0);
    EXPECT_EQ(messages, std::vector<std::string>{kCannotRead});
}

// Opening a FIFO for reading normally blocks until some process opens it for writing, and nobody
// does here: a reader that opened it the plain way would hang the test rather than fail it. The
// expected message is the one for opening, not the one for reading.
TEST_F(ThermalRefusedFileTest, FifoInThePlaceOfTheFileIsRefusedWithoutWaiting) {
    const std::string path = WorkFolder() + "/fifo.kld";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(LoadThermalDataFile(path, problem), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot open file."});
}

}  // namespace
