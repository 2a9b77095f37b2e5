// Damaged stress data files: each is refused with the line it failed on and the problem that was open
// stays as it was, instead of opening with records dropped, moved or indexing past their tables.
#include <gtest/gtest.h>

#include <functional>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/datafile/stress_data_writer.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

using StressRefusedFileTest = StressFileTest;

using Lines = std::vector<std::string>;

// The index of the first line starting with `start`.
std::size_t StartingWith(const Lines& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 can match only at the start of the line, so a keyword inside a
        // later field is not taken for a section. The first match wins.
        if (lines[i].rfind(start, 0) == 0) return i;
    }
    ADD_FAILURE() << "no line starting " << start;
    return 0;
}

// One way to spoil a whole file. The function edits the lines it is given in place, so each damage
// needs its own copy of them.
struct Damage {
    const char* what;
    // Changes the lines and gives the line the reader must stop at.
    std::function<std::string(Lines&)> apply;
};

// Returns the new line so that a damage can edit a row and name it as the stopping line in one
// statement.
std::string Replace(Lines& lines, std::size_t at, const std::string& line) {
    lines[at] = line;
    return line;
}

// The node rows start with the number in " %5d" after the NODE keyword line.
std::size_t NodeRowIndex(const Lines& lines, int number) {
    // Counts lines below the keyword, so the result is a position: after a swap or a renumbering
    // it no longer tells which number the row bears.
    return StartingWith(lines, " NODE") + static_cast<std::size_t>(number);
}
// The same count for elements, whose rows also follow their keyword from number 1.
std::size_t ElementRowIndex(const Lines& lines, int number) {
    return StartingWith(lines, " ELEMENT") + static_cast<std::size_t>(number);
}

// The rows have fixed columns. Unless the width is itself the damage, an edit puts in text as wide
// as what it replaces, so the later fields stay in place and the row fails for the one reason
// named.
const Damage kDamages[] = {
    {"node rows out of order",
     [](Lines& l) {
         // Row 3 now comes before row 2. The stop is expected at the second of the two: the jump
         // from 1 to 3 passes, the step back to 2 does not.
         std::swap(l[NodeRowIndex(l, 2)], l[NodeRowIndex(l, 3)]);
         return l[NodeRowIndex(l, 3)];
     }},
    {"a node row repeated", [](Lines& l) { return Replace(l, NodeRowIndex(l, 3), l[NodeRowIndex(l, 2)]); }},
    {"a negative node number",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 2)];
         row.replace(0, 6, "    -2");
         return Replace(l, NodeRowIndex(l, 2), row);
     }},
    {"a node numbered above the count",
     [](Lines& l) {
         // The file has 12 nodes, so the last row becomes 13, the first number out of range.
         std::string row = l[NodeRowIndex(l, 12)];
         row.replace(0, 6, "    13");
         return Replace(l, NodeRowIndex(l, 12), row);
     }},
    {"a row numbered as the count that comes early",
     [](Lines& l) {
         // Number 12 is in range and still rising, so row 5 itself passes. The row after it,
         // numbered 6, is where reading must stop, although it was not touched.
         std::string row = l[NodeRowIndex(l, 5)];
         row.replace(0, 6, "    12");
         Replace(l, NodeRowIndex(l, 5), row);
         return l[NodeRowIndex(l, 6)];
     }},
    {"a node code with a three-digit function",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 3)];
         // Eight digits take the place of seven. A function has two digits in the code, so 100
         // after the leading 1 makes the code one digit too long.
         row.replace(row.size() - 7, 7, "11000020");
         return Replace(l, NodeRowIndex(l, 3), row);
     }},
    {"a node code of letters",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 3)];
         row.replace(row.size() - 7, 7, "2a20000");
         return Replace(l, NodeRowIndex(l, 3), row);
     }},
    {"a node's X condition under a Y function",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 3)];
         // The leading 2 is the X type and the next two digits its function, 01. That function
         // exists but is of a Y kind, so looking up the number is not enough.
         row.replace(row.size() - 7, 7, "2010000");
         return Replace(l, NodeRowIndex(l, 3), row);
     }},
    {"a node naming a boundary function the file lacks",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 3)];
         // The same code with function 06, a number the file has no function for.
         row.replace(row.size() - 7, 7, "2060000");
         return Replace(l, NodeRowIndex(l, 3), row);
     }},
    {"a node coordinate that is not a number",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 3)];
         // Standard conversions such as strtof accept "nan" and "inf" as numbers, so being finite
         // needs a test beyond a successful conversion.
         row.replace(7, 12, "         nan");
         return Replace(l, NodeRowIndex(l, 3), row);
     }},
    {"an infinite action",
     [](Lines& l) {
         std::string row = l[NodeRowIndex(l, 4)];
         row.replace(33, 12, "         inf");
         return Replace(l, NodeRowIndex(l, 4), row);
     }},
    {"element corner node 0",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         // Nodes are numbered from 1, so 0 names no node and must not be used as an index.
         row.replace(12, 6, "     0");
         return Replace(l, ElementRowIndex(l, 2), row);
     }},
    {"element corner node above the node count",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         // One above the 12 nodes of the file, in the next corner's column.
         row.replace(18, 6, "    13");
         return Replace(l, ElementRowIndex(l, 2), row);
     }},
    {"element material beyond the materials",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         row.replace(54, 6, "     3");
         return Replace(l, ElementRowIndex(l, 2), row);
     }},
    {"element integration order 5",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         row.replace(60, 6, "     5");
         return Replace(l, ElementRowIndex(l, 2), row);
     }},
    {"an element row without its thickness",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         // The text is 13 characters with its leading blank. Taking all of it out moves the
         // remaining fields left, so the row is short by one field.
         row.erase(row.find(" +1.0000e+000"), 13);
         return Replace(l, ElementRowIndex(l, 2), row);
     }},
    {"a control byte between an element row's fields",
     [](Lines& l) {
         std::string row = l[ElementRowIndex(l, 2)];
         // Just past the thickness, so the byte falls between two fields and leaves both whole.
         // The line returned differs here from the one stored.
         const std::size_t at = row.find(" +1.0000e+000") + 13;
         Replace(l, ElementRowIndex(l, 2), row.substr(0, at) + "\x01" + row.substr(at));
         // The line is shown as the file's code page reads it.
         return row.substr(0, at) + "?" + row.substr(at);
     }},
    {"a material's first line doubled",
     [](Lines& l) {
         const std::size_t first = StartingWith(l, " MATERIAL") + 1;
         // The inserted value is an element of the same vector; the standard requires insert to
         // handle that. The first copy reads as the material's opening line, so the stop comes at
         // the second.
         l.insert(l.begin() + static_cast<std::ptrdiff_t>(first), l[first]);
         return l[first + 1];
     }},
    {"a material's last line doubled",
     [](Lines& l) {
         // The line before BCFUNCTION ends the last material. Its copy stands where the next
         // section should begin.
         const std::size_t last = StartingWith(l, " BCFUNCTION") - 1;
         l.insert(l.begin() + static_cast<std::ptrdiff_t>(last), l[last]);
         return l[last + 1];
     }},
    {"elements repeated",
     [](Lines& l) { return Replace(l, ElementRowIndex(l, 3), l[ElementRowIndex(l, 2)]); }},
    {"300 materials", [](Lines& l) { return Replace(l, StartingWith(l, " MATERIAL"), " MATERIAL     300"); }},
    {"256 boundary functions",
     [](Lines& l) { return Replace(l, StartingWith(l, " BFUNCTION"), " BFUNCTION    256"); }},
    {"a material naming a B-Coefficient function the file lacks",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " MATERIAL") + 4;
         std::string row = l[at];
         row.replace(18, 6, "     3");
         return Replace(l, at, row);
     }},
    {"colours for more materials than the file has",
     [](Lines& l) { return Replace(l, StartingWith(l, " MATLCOLOR"), " MATLCOLOR      5"); }},
    {"a colour component beyond 255",
     [](Lines& l) {
         // The last five characters hold the final colour component; 256 is the first value that
         // does not fit in a byte.
         const std::size_t at = StartingWith(l, " MATLCOLOR") + 1;
         std::string row = l[at];
         row.replace(row.size() - 5, 5, "  256");
         return Replace(l, at, row);
     }},
    {"the colour row of a material lost",
     [](Lines& l) {
         // After the erase, the same index holds the row of material 2. Colour rows must start
         // with material 1, so this one is refused at once, unlike the jump in the node rows.
         const std::size_t at = StartingWith(l, " MATLCOLOR") + 1;
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(at));
         return l[at];
     }},
    {"colour rows out of order",
     [](Lines& l) {
         // Material 2's row first: material 1 has lost its row there.
         const std::size_t at = StartingWith(l, " MATLCOLOR") + 1;
         std::swap(l[at], l[at + 1]);
         return l[at];
     }},
    {"a pressure under a function of another kind",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " PRESSUREBOUNDARY") + 1;
         std::string row = l[at];
         row.replace(43, 6, "     3");
         return Replace(l, at, row);
     }},
    {"a pressure type beyond fluid pressure",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " PRESSUREBOUNDARY") + 1;
         std::string row = l[at];
         row.replace(24, 6, "     4");
         return Replace(l, at, row);
     }},
    {"a function repeated",
     [](Lines& l) {
         // The fifth line below the keyword opens another function; given number 1 it repeats the
         // first.
         const std::size_t at = StartingWith(l, " HFUNCTION") + 5;
         std::string row = l[at];
         row.replace(0, 6, "     1");
         return Replace(l, at, row);
     }},
    {"a function numbered above the count",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " HFUNCTION") + 1;
         std::string row = l[at];
         row.replace(0, 6, "     3");
         return Replace(l, at, row);
     }},
    {"function points out of order",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " ACFUNCTION") + 4;
         // As with the swapped node rows, the later line of the pair is the one refused, since
         // only there does the order go back.
         std::swap(l[at - 1], l[at]);
         return l[at];
     }},
    {"a boundary kind beyond 11",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " BFUNCTION") + 1;
         std::string row = l[at];
         row.replace(12, 6, "    12");
         return Replace(l, at, row);
     }},
    {"load steps out of order",
     [](Lines& l) {
         // The swap puts step 2 first, and that first row is already refused: load steps may not
         // skip a number.
         const std::size_t at = StartingWith(l, " TIME") + 1;
         std::swap(l[at], l[at + 1]);
         return l[at];
     }},
    {"an analysis type no program has",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " ANALYSIS") + 1;
         std::string row = l[at];
         row.replace(0, 6, "     7");
         return Replace(l, at, row);
     }},
    {"a water-table line numbered 2 of 1",
     [](Lines& l) {
         const std::size_t at = StartingWith(l, " WATERTABLE") + 1;
         std::string row = l[at];
         row.replace(0, 6, "     2");
         return Replace(l, at, row);
     }},
    {"water-table segments 1, 3, 3",
     [](Lines& l) {
         // The line's own row and segment 1 come first, so this is segment 2. Numbered 3 it leaves
         // a gap, and the stop is here, not at the second 3.
         const std::size_t at = StartingWith(l, " WATERTABLE") + 3;
         std::string row = l[at];
         row.replace(0, 6, "     3");
         return Replace(l, at, row);
     }},
    {"a file that ends without its colours",
     [](Lines& l) {
         // Cuts the keyword and all below it. With no further line to read, the message shows the
         // last one that was read.
         l.resize(StartingWith(l, " MATLCOLOR"));
         return l.back();
     }},
};

TEST_F(StressRefusedFileTest, EachDamageIsRefusedWithItsLineAndTheProblemStays) {
    const Lines whole = LinesOf(ReadWholeFile(StressFixturePath("define/every_section.stv")));
    // The open problem as the writer would save it, taken once. Each case compares with these same
    // bytes, so even a small change left by one refused file shows up.
    const std::string before = SavedBytes(problem, WorkFolder());
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        // A copy for each damage, so the edits do not add up.
        Lines lines = whole;
        // Must run before the lines are joined below, because it makes the edit as well as giving
        // the expected line.
        const std::string line = damage.apply(lines);
        messages.clear();
        EXPECT_EQ(LoadStressDataFile(WorkFile("damaged.stv", JoinLines(lines)), problem), 0);
        // The whole list is compared, so a second message, or the right message with another line,
        // also fails.
        EXPECT_EQ(messages, std::vector<std::string>{kCannotRead + line});
        EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
    }
}

TEST_F(StressRefusedFileTest, AnEmptyFileIsRefused) {
    const std::string before = SavedBytes(problem, WorkFolder());
    EXPECT_EQ(LoadStressDataFile(WorkFile("empty.stv", ""), problem), 0);
    // There is no line to show, so the message is the bare prefix.
    EXPECT_EQ(messages, std::vector<std::string>{kCannotRead});
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
}

// Earlier writers left out an empty pressure section: the sides are built once, so that no boundary side
// has its one element twice (and loses its arrows).
TEST_F(StressRefusedFileTest, StructuralWithoutPressureBoundaryReadsWithEveryBoundarySideOnItsOwnElement) {
    Lines lines = LinesOf(ReadWholeFile(StressFixturePath("define/every_section.stv")));
    const std::size_t pressures = StartingWith(lines, " PRESSUREBOUNDARY");
    // Four lines go, the keyword and the three after it, so that the next section follows
    // directly.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pressures),
                lines.begin() + static_cast<std::ptrdiff_t>(pressures + 4));
    ASSERT_EQ(LoadStressDataFile(WorkFile("no_pressures.stv", JoinLines(lines)), problem), 1)
        << ::testing::PrintToString(messages);
    int beams = 0, boundary = 0;
    for (const EdgeRecord& e : MeshOf(problem.tables).edges) {
        // A boundary side has 0 as its second element. A side counted twice from one element would
        // have the same number in both, which this catches.
        EXPECT_NE(e.element1, e.element2) << e.node1 << "-" << e.node2;
        EXPECT_EQ(Stress(e).pressureType, kNoPressure);
        // Adding the comparison counts the sides for which it holds, as true adds 1.
        beams += Stress(e).structuralType == kStructuralElement;
        boundary += e.element2 == 0;
    }
    EXPECT_EQ(beams, 2);
    EXPECT_EQ(boundary, 10);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(4)).xType, kSpringCondition);
}

TEST_F(StressRefusedFileTest, TheWriterRefusesANodeFunctionOfThreeDigits) {
    ASSERT_EQ(LoadStressDataFile(StressFixturePath("define/every_section.stv"), problem), 1);
    // Set in memory after loading, as the two-digit code in the file could not bring in 100, the
    // first number too wide for it.
    Stress(MeshOf(problem.tables).nodes.Slot(7)).yFunction = 100;
    const std::string path = WorkFolder() + "/wide.stv";
    const int fd = vh::OpenForWriting(path);
    ASSERT_GE(fd, 0);
    {
        // The writer is released and gone before its descriptor is closed.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(WriteStressDataFile(writer, problem), 0);
        vh::framework::ReleaseFileWriter(writer);
    }
    vh::CloseFile(fd);
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "Node 7 uses function 100.\nFunction numbers above 99 cannot be saved in the data file."});
    // The refusal comes before anything reaches the file, so no half-written data file is left
    // that could be opened later.
    EXPECT_EQ(ReadWholeFile(path), "");
}

}  // namespace
